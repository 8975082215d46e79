// Fails chosen allocations to show that every failure is reported once, with its own
// text, and leaves objects that the rest of the program can still copy, zero, assign
// and destroy. Both forms of the global allocator are replaced here, so that the
// sanitizer build injects through them too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "answer/solve_outcome.h"
#include "matrix.h"
#include "message_box.h"
#include "permuter.h"
#include "solver.h"

namespace {

// The one injector shared by the replaced operators and the injection class. Its fields are plain,
// without locks or atomics, so the counts are exact only while a single thread allocates.
struct injector_state {
    bool armed = false;
    long counted = 0;
    long fail_at = 0;
    bool fail_onwards = false;
    long injected = 0;
};
injector_state injector;

// Outside an armed stretch this is plain malloc and nothing is counted. An injected failure throws
// before malloc is reached, so it leaves no block behind to free.
void* allocate(std::size_t size) {
    if (injector.armed) {
        ++injector.counted;
        // The count goes up before the comparison, so fail_at is 1-based. With fail_at 2, a single
        // failure hits only the second allocation, while fail_onwards also fails the third, the
        // fourth and so on.
        if (injector.counted == injector.fail_at || (injector.fail_onwards && injector.counted > injector.fail_at)) {
            ++injector.injected;
            throw std::bad_alloc();
        }
    }
    // malloc(0) may return null, but operator new must give a non-null pointer even for size 0,
    // hence at least one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// Arms the injector for one call and records what message_box shows meanwhile.
class injection {
public:
    // The presenter captures this, so it must be taken down before the object goes, which the
    // destructor does.
    injection(long fail_at, bool fail_onwards) {
        previous_ = set_message_presenter([this](std::string_view text) {
            const bool was_armed = injector.armed;
            // Without the pause, storing the text would shift the count or fail itself. The old
            // state is put back rather than true, so a message shown after disarm() does not arm
            // the injector again.
            injector.armed = false;  // recording allocates
            shown.emplace_back(text);
            injector.armed = was_armed;
        });
        // Arming comes last, with both counters at zero: installing the presenter may allocate,
        // and that must not count towards fail_at.
        injector = injector_state{true, 0, fail_at, fail_onwards, 0};
    }
    ~injection() {
        disarm();
        set_message_presenter(previous_);
    }
    // The injected count survives disarming, so the destructor can call this again harmlessly.
    // Tests call it before their expectations, whose own allocations would otherwise be counted or
    // failed.
    long disarm() {
        injector.armed = false;
        return injector.injected;
    }
    std::vector<std::string> shown;

private:
    message_presenter previous_;
};

}  // namespace

// Replacements must stand at global scope, so the unnamed namespace is closed around them. Memory
// comes from malloc here, so each form of delete below has to hand it to free.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Stage 1 is the array of row pointers, stage 2 a single row. The texts are compared whole, so
// they must match the program's messages exactly.
const std::string matrix_stage1 = "Конструктор матрицы не выделил память на этапе 1";
const std::string matrix_stage2 = "Конструктор матрицы не выделил память на этапе 2";
const std::string copy_stage1 = "Конструктор копирования матрицы не выделил память на этапе 1";
const std::string copy_stage2 = "Конструктор копирования матрицы не выделил память на этапе 2";
const std::string permuter_failed = "Конструктор перестановки не выделил память";
const std::string assignment_failed = "Конструктор присваивания перестановки не выделил память";

using texts = std::vector<std::string>;

// Call it only when disarmed, since both the copy and zero() allocate. The destructors of the two
// new matrices run on return and are part of the check.
void expect_usable(matrix& m) {
    matrix copy(m);
    matrix zeroed = m.zero();
    EXPECT_EQ(copy.rows, m.rows);
    EXPECT_EQ(zeroed.rows, m.rows);
}

TEST(allocation_failure, matrix_becomes_empty_after_its_messages) {
    struct matrix_case {
        const char* name;
        long fail_at;
        bool onwards;
        texts expected;
    };
    for (const matrix_case& c : {
             matrix_case{"row pointers", 1, false, {matrix_stage1}},
             matrix_case{"second row", 3, false, {matrix_stage2}},
             matrix_case{"every row", 2, true, {matrix_stage2, matrix_stage2, matrix_stage2}},
         }) {
        // For 3 rows the constructor allocates the row pointers first, then rows as allocations 2,
        // 3 and 4. Failing only 3 gives one stage 2 message; failing from 2 onwards gives three,
        // because the remaining rows are still tried after a failure.
        injection inject(c.fail_at, c.onwards);
        matrix m(3, 2);
        inject.disarm();
        EXPECT_EQ(inject.shown, c.expected) << c.name;
        EXPECT_EQ(m.rows, 0u) << c.name;
        EXPECT_EQ(m.cols, 0u) << c.name;
        EXPECT_EQ(m.elements, nullptr) << c.name;
        expect_usable(m);
    }
}

TEST(allocation_failure, matrix_copy_reports_with_its_own_texts) {
    matrix original(2, 2);
    original.zero();
    // Allocation 1 is the copy's row pointers and 2 its first row; either failure must leave the
    // copy empty.
    for (auto [fail_at, expected] : {std::pair{1L, texts{copy_stage1}}, std::pair{2L, texts{copy_stage2}}}) {
        injection inject(fail_at, false);
        matrix copy(original);
        inject.disarm();
        EXPECT_EQ(inject.shown, expected);
        EXPECT_EQ(copy.rows, 0u);
        expect_usable(copy);
    }
    {
        // zero() writes the zeros first; only its returned copy fails.
        injection inject(1, false);
        matrix copy = original.zero();
        inject.disarm();
        EXPECT_EQ(inject.shown, texts{copy_stage1});
        EXPECT_EQ(original.rows, 2u);
        EXPECT_EQ(original.elements[1][1], 0.0);
    }
}

TEST(allocation_failure, permuter_becomes_empty_and_stays_usable) {
    {
        injection inject(1, false);
        permuter p(4);
        inject.disarm();
        EXPECT_EQ(inject.shown, texts{permuter_failed});
        EXPECT_EQ(p.size, 0u);
        EXPECT_EQ(p.values, nullptr);
        // Copying and assigning an empty permuter must work too; the injector is already disarmed
        // here.
        permuter copy(p);
        p = copy;
        EXPECT_EQ(p.size, 0u);
    }
    {
        permuter target(3);
        permuter source(5);
        injection inject(2, false);  // 1: the by-value copy of source, 2: the assignment's array
        // The target's former 3 values are not kept when the assignment fails: it ends up empty,
        // and so does the result of the assignment.
        permuter returned = (target = source);
        inject.disarm();
        EXPECT_EQ(inject.shown, texts{assignment_failed});
        EXPECT_EQ(target.size, 0u);
        EXPECT_EQ(returned.size, 0u);
    }
}

TEST(allocation_failure, solver_reports_each_failure_once_and_never_leaks_or_lies) {
    // The zero in the top left corner means the first equation cannot serve as the first pivot row
    // as it stands.
    const std::vector<std::vector<double>> a = {{0, 1, 5}, {4, 0.5, 0}, {0.3, 3, 0.2}};
    // The solution for Y = 1, 2, 3; the first equation gives 0.9615055603 + 5 · 0.0076988879 = 1.
    // It is compared exactly, without a tolerance.
    const std::vector<double> expected = {0.3798118049615056, 0.9615055603079555, 0.007698887938408894};
    const texts known = {matrix_stage1, matrix_stage2, copy_stage1, copy_stage2, permuter_failed, assignment_failed};

    for (bool onwards : {false, true}) {
        long fail_at = 1;
        // Moves the failure one allocation further on each pass, until a solve finishes before
        // reaching it. The loop therefore ends with fail_at one above the number of allocations in
        // a full solve.
        for (;; ++fail_at) {
            // Built afresh on each pass and before arming, so only the solver's own allocations
            // are counted and no pass sees what an earlier one changed.
            matrix A(3, 3), Y(3, 1), X(3, 1);
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) A.elements[r][c] = a[r][c];
                Y.elements[r][0] = r + 1;
                // A marker unlike any component of the solution: still finding 42 after a failed
                // solve shows that X was not written.
                X.elements[r][0] = 42.0;
            }
            injection inject(fail_at, onwards);
            const bool solved = solve_linear_system(A, Y, X, 1e-7);
            const long injected = inject.disarm();
            if (injected == 0) {
                EXPECT_TRUE(solved);
                EXPECT_TRUE(inject.shown.empty());
                break;
            }
            // One message per injected failure, neither swallowed nor repeated, also when several
            // fail in one solve.
            EXPECT_EQ(static_cast<long>(inject.shown.size()), injected) << "fail at " << fail_at;
            for (const std::string& text : inject.shown)
                EXPECT_NE(std::find(known.begin(), known.end(), text), known.end()) << text;
            for (int r = 0; r < 3; ++r) {
                // Only the copy returned by zero() may fail without spoiling the solve.
                if (solved) EXPECT_EQ(X.elements[r][0], expected[r]) << "fail at " << fail_at;
                else EXPECT_EQ(X.elements[r][0], 42.0) << "fail at " << fail_at;
            }
        }
        // The permutation, three steps of transpose and assignment, Z and zero()'s copy.
        EXPECT_GT(fail_at, 10) << (onwards ? "onwards" : "single");
    }
}

// The terminal says "no solution" (status 1) only for a system that has none: a failed
// allocation anywhere in the solve is an error of the run (status 2), whatever it hits.
TEST(allocation_failure, solve_outcome_never_calls_a_failed_allocation_no_solution) {
    const texts known = {matrix_stage1, matrix_stage2, copy_stage1, copy_stage2, permuter_failed, assignment_failed};
    field_texts fields{};
    // The system is the single equation 2 · x = 1; the other fields stay empty.
    fields[field_index(0, 0)] = "2";
    fields[field_index(0, y_column)] = "1";
    TFormatSettings settings;
    settings.DecimalSeparator = ",";
    long fail_at = 1;
    for (;; ++fail_at) {
        injection inject(fail_at, false);
        solve_outcome outcome;
        bool threw = false;
        try {
            outcome = solve_quietly(fields, settings);
        } catch (const std::bad_alloc&) {
            // A failure may also surface as an exception instead of an outcome; then there is no
            // outcome to judge and the pass is skipped below.
            threw = true;
        }
        if (inject.disarm() == 0) {
            EXPECT_EQ(outcome.what, solve_outcome::kind::solved);
            break;
        }
        if (threw) continue;
        // Solved is accepted here despite the failure, since some failed allocations do not spoil
        // the result.
        EXPECT_NE(outcome.what, solve_outcome::kind::no_solution) << "fail at " << fail_at;
        if (outcome.what == solve_outcome::kind::allocation_failed) {
            EXPECT_NE(std::find(known.begin(), known.end(), outcome.text), known.end()) << outcome.text;
        }
    }
    // Guards against a loop that ends at once because nothing was injected: at least 10
    // allocations must have been failed in turn.
    EXPECT_GT(fail_at, 10);
}

}  // namespace
