// A learner's practice session: what a learner types read exactly, operations applied or
// refused with nothing changed, typed rows checked entry by entry, undo and redo, where the
// matrix stands, the taught rule's hint from the current matrix, and an answer checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "answer/exact_text.h"
#include "message_recorder.h"
#include "steps/answer_check.h"
#include "steps/cards.h"
#include "steps/practice_session.h"
#include "steps/writers.h"
#include "typed_system.h"

namespace {

// Solves the typed system while recording a trace, then starts a session from the outcome and that
// trace together. The check on the session records a failure but does not stop the function, since
// gtest's fatal assertions cannot be used in a function that returns a value. Use it only for
// systems that give a session; a start that is expected to fail has to be built by hand.
practice_session session_of(const typed_system& system) {
    message_recorder shown;
    solve_trace trace;
    const solve_outcome outcome = solve_quietly(system.fields(), comma(), &trace);
    practice_start start = start_practice(outcome, trace, comma());
    EXPECT_TRUE(start.session) << start.reason;
    // The session is moved out because the start that holds it is a local and ends here.
    return std::move(*start.session);
}

// The notations keep a reference to their settings: one that outlives them.
const TFormatSettings comma_settings = comma();

// Its only solution is (2, 3, -1): 4 + 3 + 1 = 8, -6 - 3 - 2 = -11 and -4 + 3 - 2 = -3. The tests
// below rely on these numbers, so a change here alters the expected rows, hints and verdicts.
const typed_system three{{{"2", "1", "-1", "8"}, {"-3", "-1", "2", "-11"}, {"-2", "1", "2", "-3"}}};

// Joins one row's exact entries with single blanks, the right side last and without a bar. The
// index counts from 0, so row_text(m, 1) is the row the cards call R₂.
std::string row_text(const step_matrix& m, std::size_t i) {
    std::string out;
    for (std::size_t j = 0; j < m.columns; ++j) out += (j ? " " : "") + fraction_text(m.at(i, j));
    return out;
}

// Writes an operation the way the cards do, with numbers as fractions, so tests can compare text
// instead of the operation's fields.
std::string op_text(const row_operation& op) {
    notation f(steps_numbers::fractions, comma_settings);
    return row_operation_text(f, op);
}

// The learner's numbers are the one fraction reader's: what a learner typed before (integers,
// decimals with the locale's separator, p/q) reads the same, and the reader's own grammar
// comes with it (",5", "1,", "1e3", blanks around, a decimal over a decimal).
TEST(learner_number, reads_as_the_one_fraction_reader_reads) {
    struct number_case {
        const char* text;
        const char* value;  // fraction_text, or nullptr: refused
    };
    // The values are compared in lowest terms with a plain ASCII minus, whatever sign was typed. A
    // decimal may stand on both sides of the slash: "-,5/1,5" is -(1/2) / (3/2) = -1/3, and
    // "2,5E-2" is 25/1000 = 1/40.
    const number_case cases[] = {
        // As before.
        {"3", "3"}, {"-3", "-3"}, {"+3", "3"}, {"−3", "-3"}, {"1,5", "3/2"}, {"-0,25", "-1/4"}, {"-2/3", "-2/3"},
        {"4/6", "2/3"}, {"0/5", "0"}, {"007", "7"}, {"−2/3", "-2/3"},
        {"2/0", nullptr}, {"2/-3", nullptr}, {"1.5", nullptr}, {"1/", nullptr}, {"/2", nullptr}, {"1/2/3", nullptr},
        {"", nullptr}, {"-", nullptr}, {"--1", nullptr}, {"½", nullptr}, {"1 / 2", nullptr}, {"1,5,5", nullptr},
        {"abc", nullptr},
        // Read now, as the fields and the equations read them.
        {",5", "1/2"}, {"1,", "1"}, {",", "0"}, {" 1", "1"}, {"1 ", "1"}, {"1,5/2", "3/4"}, {"1e3", "1000"}, {"2,5E-2", "1/40"},
        {"1e3/7", "1000/7"}, {"-,5/1,5", "-1/3"},
    };
    for (const number_case& c : cases) {
        const auto v = learner_number(c.text, comma());
        // A null value marks text that must be refused. The loop moves on here because there is no
        // number to dereference and no text to compare with.
        if (!c.value) {
            EXPECT_FALSE(v) << c.text;
            continue;
        }
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(fraction_text(*v), c.value) << c.text;
    }
    // 1e400 is beyond a double, not beyond the reader: it is read exactly.
    EXPECT_EQ(learner_number("1e400", comma())->numerator, power_of_ten(400));
    // The locale's separator is the one read: under a point "1.5" is the number, "1,5" none.
    TFormatSettings point = comma();
    // Only this copy gets the point; the other settings stay as in the comma locale, so the
    // separator alone explains the different readings.
    point.DecimalSeparator = ".";
    EXPECT_EQ(fraction_text(*learner_number("1.5/2", point)), "3/4");
    EXPECT_FALSE(learner_number("1,5", point));
    // Every character is a valid digit, so one character over the limit is the only ground for
    // refusing it.
    EXPECT_FALSE(learner_number(std::string(learner_text_limit + 1, '1'), comma()));
}

// Typed text goes through the reader and back out through op_text, so each case checks the kind,
// rows and factor of the operation at once. The 3 passed to the reader is the number of rows in
// the matrix.
TEST(read_operation, reads_the_cards_notation_and_ascii_alike) {
    struct read_case {
        const char* text;
        std::vector<const char*> operations;  // as the cards write them
    };
    // A line that both scales its row and adds another becomes two operations, and the scaling
    // must come first. For "R2 ← 3R2 − 2R1" that gives 3·R₂, then − 2·R₁; in the other order the
    // factor 3 would also hit R₁ and give 3·R₂ − 6·R₁. Division turns into the inverse factor:
    // 2,5E-1 is 1/4, so "R2/2,5E-1" scales by 4.
    const read_case cases[] = {
        {"R1 <-> R3", {"R₁ ↔ R₃"}},
        {"R₁ ↔ R₃", {"R₁ ↔ R₃"}},
        {"r2 * 1/3", {"R₂ ← 1/3·R₂"}},
        {"R2 / 3", {"R₂ ← 1/3·R₂"}},
        {"R2/-3", {"R₂ ← −1/3·R₂"}},
        {"-R2", {"R₂ ← −R₂"}},
        {"R3 * -1", {"R₃ ← −R₃"}},
        {"R2 ← 1,5·R2", {"R₂ ← 3/2·R₂"}},
        {"R2 - 2R1", {"R₂ ← R₂ − 2·R₁"}},
        {"R2 − 2·R1", {"R₂ ← R₂ − 2·R₁"}},
        {"R2 + R1/2", {"R₂ ← R₂ + 1/2·R₁"}},
        {"R2 ← R2 − 2·R1", {"R₂ ← R₂ − 2·R₁"}},
        {"R₂ ← R₂ − 2·R₁", {"R₂ ← R₂ − 2·R₁"}},
        {"R2 <- R2 + -2/3*R1", {"R₂ ← R₂ − 2/3·R₁"}},
        {"R2 <- -2R1 + R2", {"R₂ ← R₂ − 2·R₁"}},
        {"R2 ← 3R2 − 2R1", {"R₂ ← 3·R₂", "R₂ ← R₂ − 2·R₁"}},
        {"3R2 - 2R1", {"R₂ ← 3·R₂", "R₂ ← R₂ − 2·R₁"}},
        {"R2 ← R2", {"R₂ ← R₂"}},
        // The one reader's numbers among the signs.
        {"R2 * 1e3", {"R₂ ← 1000·R₂"}},
        {"R2 + ,5R1", {"R₂ ← R₂ + 1/2·R₁"}},
        {"R2 - 1,5/2·R1", {"R₂ ← R₂ − 3/4·R₁"}},
        {"R2/2,5E-1", {"R₂ ← 4·R₂"}},
    };
    for (const read_case& c : cases) {
        const operation_reading r = read_operation(c.text, 3, comma());
        // Stops the test on a refusal, with the reader's own message, before the operations are
        // used.
        ASSERT_TRUE(r.read()) << c.text << ": " << r.error;
        std::vector<std::string> written;
        for (const row_operation& op : r.operations) written.push_back(op_text(op));
        // Comparing whole lists checks the number of operations and their order as well as their
        // text.
        EXPECT_EQ(written, std::vector<std::string>(c.operations.begin(), c.operations.end())) << c.text;
    }
}

TEST(read_operation, refuses_with_what_is_wrong) {
    struct refusal_case {
        const char* text;
        const char* named;  // a piece of the message
    };
    // Rows are named from 1, so with three rows both R0 and R4 are out of range. "R2 ← 2R1" is
    // refused because R₂ does not appear on the right: its old equation would be lost, and no row
    // operation could bring it back. "R2 - 2R2" is refused too, although its sum is −R₂; a row may
    // not be added to itself in any form.
    const refusal_case cases[] = {
        {"R2 * 0", "равен 0"},          {"0R2", "равен 0"},             {"R2 + 0R1", "равен 0"},
        {"R2 / 0", "на 0"},             {"R4 - R1", "строки R4 нет"},   {"R0 * 2", "строки R0 нет"},
        {"R2 - 2R2", "её саму"},        {"R2 ← R2 + R2", "её саму"},    {"R1 <-> R1", "с ней самой"},
        {"R1 <-> R4", "строки R4 нет"}, {"R2 ← 2R1", "нет самой строки R2"}, {"R2 + R1 + R3", "больше двух строк"},
        {"R2 x 3", "«x»"},              {"R2 -", "не закончена"},       {"R 2", "номер строки"},
        {"", "не введена"},             {"2", "нужна строка"},          {"R1 <-> R2 R3", "«R3»"},
        {"R1 R2", "«R2»"},              {"R2 - 2R1 ↔ R3", "«↔»"},       {"R2 * 1/0", "«1/0»"},
        {"R1 <->", "не закончена"},     {"R2 * ", "нужно число"},
    };
    for (const refusal_case& c : cases) {
        const operation_reading r = read_operation(c.text, 3, comma());
        EXPECT_FALSE(r.read()) << c.text;
        // Only a piece of each message is looked for, so the wording around it may change, but the
        // offending row, sign or number has to stay in it.
        EXPECT_NE(r.error.find(c.named), std::string::npos) << c.text << ": " << r.error;
    }
    EXPECT_FALSE(read_operation(std::string(learner_text_limit + 1, ' '), 3, comma()).read());
}

TEST(chosen_operation, takes_the_three_with_a_typed_factor) {
    // Rows are passed here counting from 0, the changed row first, and are shown from 1: row 1
    // with other 0 is R₂ changed by R₁. If the choice were refused, at(0) would throw on an empty
    // list and fail the test rather than read past its end.
    EXPECT_EQ(op_text(chosen_operation(row_operation::kind::add, 1, 0, "-2/3", 3, comma()).operations.at(0)), "R₂ ← R₂ − 2/3·R₁");
    EXPECT_EQ(op_text(chosen_operation(row_operation::kind::scale, 2, 2, "1,5", 3, comma()).operations.at(0)), "R₃ ← 3/2·R₃");
    // A swap needs no factor, so the empty text is accepted here, while the same empty text is
    // refused for a scaling below.
    EXPECT_EQ(op_text(chosen_operation(row_operation::kind::swap, 0, 2, "", 3, comma()).operations.at(0)), "R₁ ↔ R₃");
    struct refusal_case {
        row_operation::kind what;
        std::size_t row, other;
        const char* factor;
        const char* named;
    };
    // The indices count from 0 but the messages name rows from 1, so index 3 is reported as R4 and
    // index 5 as R6.
    const refusal_case cases[] = {
        {row_operation::kind::scale, 0, 0, "0", "равен 0"},      {row_operation::kind::scale, 0, 0, "", "не введён"},
        {row_operation::kind::scale, 0, 0, "abc", "«abc»"},      {row_operation::kind::add, 1, 1, "2", "её саму"},
        {row_operation::kind::add, 1, 0, "0", "равен 0"},        {row_operation::kind::add, 3, 0, "1", "строки R4 нет"},
        {row_operation::kind::swap, 1, 1, "", "с ней самой"},    {row_operation::kind::swap, 0, 5, "", "строки R6 нет"},
    };
    for (const refusal_case& c : cases) {
        const operation_reading r = chosen_operation(c.what, c.row, c.other, c.factor, 3, comma());
        EXPECT_NE(r.error.find(c.named), std::string::npos) << c.factor << ": " << r.error;
    }
}

TEST(practice_session, starts_from_the_system_as_the_steps_read_it) {
    const practice_session s = session_of(three);
    EXPECT_EQ(s.start().rows, 3u);
    // Three unknowns and the right side make four columns.
    EXPECT_EQ(s.start().columns, 4u);
    EXPECT_EQ(row_text(s.current(), 1), "-3 -1 2 -11");
    const solution_steps steps = steps_of(three, steps_method::gauss_jordan);
    // The session and the written steps must begin from the same exact matrix, or hints and
    // solutions would not fit what the learner sees.
    EXPECT_EQ(s.start().exact, steps.start.exact);

    // No system to practise on: the steps' own reason.
    message_recorder shown;
    solve_trace trace;
    // The right side "x" is not a number, so this start has a reason and no session. That is why
    // it is built by hand here instead of through session_of.
    const typed_system bad{{{"1", "x"}}};
    const solve_outcome outcome = solve_quietly(bad.fields(), comma(), &trace);
    const practice_start none = start_practice(outcome, trace, comma());
    EXPECT_FALSE(none.session);
    EXPECT_NE(none.reason.find("Шаги не записаны"), std::string::npos);
}

// apply gives back a message when it refuses and nothing when it accepts, so ASSERT_FALSE means
// the step was taken. The session keeps its steps in a list and a position in it; undo, redo and
// go_to move the position, and current() follows it.
TEST(practice_session, applies_refuses_undoes_and_redoes) {
    practice_session s = session_of(three);
    ASSERT_FALSE(s.apply("R1 <-> R2", comma()));
    ASSERT_FALSE(s.apply("R2 ← 3R2 + 2R1", comma()));
    // One typed line is one step even when it holds two operations, so a single undo takes back
    // both. After the swap R₂ is (2 1 -1 8), and 3·R₂ + 2·R₁ gives (6 - 6, 3 - 2, -3 + 4, 24 - 22)
    // = (0 1 1 2).
    EXPECT_EQ(s.steps().back().operations.size(), 2u);
    EXPECT_EQ(row_text(s.current(), 1), "0 1 1 2");
    // A copy, so it still holds the matrix after step 2 when the position moves; the redo below is
    // compared with it too.
    const step_matrix before = s.current();

    // Refused: the message, and nothing changes.
    for (const char* wrong : {"R2 * 0", "R5 - R1", "R2 - R2", "R1 ↔ R1", "R2 ?"}) {
        EXPECT_TRUE(s.apply(wrong, comma())) << wrong;
        EXPECT_EQ(s.position(), 2u);
        EXPECT_EQ(s.steps().size(), 2u);
        EXPECT_EQ(s.current().exact, before.exact);
    }

    s.undo();
    EXPECT_EQ(s.position(), 1u);
    // With the second step undone only the swap is left, so the original second row stands on top.
    EXPECT_EQ(row_text(s.current(), 0), "-3 -1 2 -11");
    s.undo();
    s.undo();  // nothing before the start
    EXPECT_EQ(s.position(), 0u);
    EXPECT_EQ(s.current().exact, s.start().exact);
    s.redo();
    s.redo();
    s.redo();  // nothing after the last
    EXPECT_EQ(s.position(), 2u);
    EXPECT_EQ(s.current().exact, before.exact);
    s.go_to(1);
    EXPECT_EQ(s.position(), 1u);
    // A position past the last step is ignored rather than cut down to the nearest one: with two
    // steps, 7 leaves the session at 1.
    s.go_to(7);
    EXPECT_EQ(s.position(), 1u);
    // A new step after an undo drops the ones undone.
    ASSERT_FALSE(s.apply("R3 - R2", comma()));
    // The position was 1 of 2, so the new step takes the place of the second one and the count
    // stays at two.
    EXPECT_EQ(s.steps().size(), 2u);
    EXPECT_FALSE(s.can_redo());
}

TEST(practice_session, checks_a_typed_row_entry_by_entry) {
    practice_session s = session_of(three);
    // A typed row is checked against the row the last step changed, so before the first step there
    // is nothing to check it against.
    EXPECT_TRUE(s.type_row("1 2 3 4", comma()));  // no operation yet
    // 2·R₂ + 3·R₁ is (-6 + 6, -2 + 3, 4 - 3, -22 + 24) = (0 1 1 2), the row that the cases below
    // are marked against.
    ASSERT_FALSE(s.apply("R2 ← 2R2 + 3R1", comma()));
    struct row_case {
        const char* row;
        std::vector<bool> right;  // empty: refused
    };
    // Entries are compared by value, so "2/2" counts as 1. The bar may be left out, but when typed
    // it must stand once, just before the right side. A wrong number is still accepted and marked;
    // only a row that cannot be read, or has the wrong count of entries, is refused.
    const row_case cases[] = {
        {"0 1 1 | 2", {true, true, true, true}},
        {"0 1 1 2", {true, true, true, true}},
        {"0  2/2  1,0 |2", {true, true, true, true}},
        {"0 1 −1 | 2", {true, true, false, true}},
        {"1 1 1 | 3", {false, true, true, false}},
        {"0 1 1", {}},
        {"0 1 1 2 5", {}},
        {"0 1 | 1 2", {}},
        {"0 1 1 | | 2", {}},
        {"0 q 1 2", {}},
    };
    for (const row_case& c : cases) {
        const auto refused = s.type_row(c.row, comma());
        if (c.right.empty()) {
            EXPECT_TRUE(refused) << c.row;
            continue;
        }
        ASSERT_FALSE(refused) << c.row << ": " << *refused;
        std::vector<bool> right;
        // The marks hold four entries on every pass, which shows that a newly typed row replaces
        // the earlier one instead of being appended to it.
        for (const typed_entry& e : s.last()->typed) right.push_back(e.right);
        EXPECT_EQ(right, c.right) << c.row;
        // The exact row stays whatever was typed.
        EXPECT_EQ(row_text(s.current(), 1), "0 1 1 2");
    }
    // The last row accepted above had wrong entries; filling in hands the row over to the program,
    // and the closing line for the step says so.
    s.fill_in();
    EXPECT_TRUE(s.last()->filled_in);
    notation f(steps_numbers::fractions, comma_settings);
    EXPECT_EQ(typed_row_lines(*s.last(), f).back(), "Строку R₂ вписала программа.");
}

TEST(practice_session, takes_an_operation_typed_with_its_row_or_nothing_of_it) {
    practice_session s = session_of(three);
    // The text after "=" is the learner's row. Its last number should be 2, yet the line is not
    // refused: the operation is applied and the row is kept with a wrong mark.
    ASSERT_FALSE(apply_typed(s, "R2 ← 2R2 + 3R1 = 0 1 1 | 3", comma()));
    EXPECT_EQ(s.position(), 1u);
    EXPECT_FALSE(s.last()->typed_right());
    ASSERT_FALSE(apply_typed(s, " R3 + R1 ", comma()));
    // Without "=" only the operation is taken, and no typed row is stored. The blanks around the
    // text do no harm.
    EXPECT_TRUE(s.last()->typed.empty());
    // A row that cannot be read takes its operation with it; an undone step stays undone.
    s.undo();
    const auto refused = apply_typed(s, "R3 + R1 = 1 2", comma());
    ASSERT_TRUE(refused);
    // The message gives the count of numbers typed, two here where the row needs four.
    EXPECT_NE(refused->find("введено: 2"), std::string::npos) << *refused;
    EXPECT_EQ(s.position(), 1u);
    // One step is left, the one at the current position, so the "R3 + R1" undone above can no
    // longer be redone.
    EXPECT_EQ(s.steps().size(), 1u);
    // Here the row has the right count of numbers and the operation is at fault, since there is no
    // R5; the list of steps is left as it was.
    EXPECT_TRUE(apply_typed(s, "R5 + R1 = 1 2 3 4", comma()));
    EXPECT_EQ(s.steps().size(), 1u);
}

TEST(practice_session, refuses_beyond_its_bounds) {
    // An entry past the digits' budget: doubling a row adds a digit every few steps.
    practice_session s = session_of(typed_system{{{"1", "1"}}});
    std::optional<std::string> refused;
    std::size_t made = 0;
    // Each step multiplies both entries by 10^9, adding nine digits, so the length limit is
    // reached after few steps. The bound of 2000 only ends the loop should no refusal come.
    while (!refused && made < 2000) {
        refused = s.apply("R1 * 1000000000", comma());
        made += refused ? 0 : 1;
    }
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("длиннее"), std::string::npos) << *refused;
    // Fewer steps than the session allows shows that the refusal came from the length of the
    // numbers and not from the number of steps.
    EXPECT_LT(made, practice_step_limit);
    const step_matrix kept = s.current();
    // The refused step is not counted, so the position equals the number of steps accepted.
    EXPECT_EQ(s.position(), made);
    EXPECT_EQ(s.current().exact, kept.exact);

    // The session's number of steps.
    practice_session t = session_of(typed_system{{{"1", "1"}, {"2", "3"}}});
    // Swapping two rows never makes the numbers longer, so only the number of steps can stop this
    // session. Exactly practice_step_limit steps pass and the next one is refused.
    for (std::size_t k = 0; k < practice_step_limit; ++k) ASSERT_FALSE(t.apply("R1 <-> R2", comma()));
    const auto full = t.apply("R1 <-> R2", comma());
    ASSERT_TRUE(full);
    EXPECT_NE(full->find(std::to_string(practice_step_limit)), std::string::npos);
}

TEST(form_of, tells_echelon_reduced_and_neither) {
    struct form_case {
        const char* name;
        std::size_t rows;
        std::vector<long> values;  // rows x 3: two unknowns and Y
        practice_form form;
    };
    // Pivots are looked for among the unknowns only. The row 0 0 6 therefore has no pivot, and a
    // matrix ending with it still counts as reduced although the system has no solution. In "above
    // the pivot" both pivots are 1, but the 1 over the second keeps it at echelon. A zero row must
    // stand below the others.
    const form_case cases[] = {
        {"reduced", 2, {1, 0, 5, 0, 1, 6}, practice_form::reduced},
        {"echelon", 2, {2, 1, 5, 0, 3, 6}, practice_form::echelon},
        {"above the pivot", 2, {1, 1, 5, 0, 1, 6}, practice_form::echelon},
        {"neither", 2, {1, 1, 5, 1, 3, 6}, practice_form::none},
        {"a zero row above", 2, {0, 0, 0, 1, 3, 6}, practice_form::none},
        {"0 = c last", 2, {1, 2, 5, 0, 0, 6}, practice_form::reduced},
        {"a free unknown", 2, {0, 1, 5, 0, 0, 0}, practice_form::reduced},
        {"same column twice", 2, {1, 0, 1, 2, 0, 3}, practice_form::none},
        {"all zero", 1, {0, 0, 0}, practice_form::reduced},
    };
    for (const form_case& c : cases) {
        step_matrix m{c.rows, 3, {}, {}};
        // The values fill the matrix row by row, each as a fraction over 1.
        for (const long v : c.values) m.exact.push_back({v, 1});
        // The 2 is the number of unknowns; the third column is the right side and takes no part in
        // the form.
        EXPECT_EQ(form_of(m, 2), c.form) << c.name;
    }
}

TEST(practice_hint, is_the_taught_rules_next_operation_from_where_the_learner_is) {
    practice_session s = session_of(three);
    // The two rules differ from the first step on. Gauss-Jordan first turns the pivot 2 into 1,
    // hence 1/2·R₁; Gauss keeps the pivot and clears the -3 below it by adding 3/2·R₁.
    EXPECT_EQ(op_text(*practice_hint(s, steps_method::gauss_jordan)), "R₁ ← 1/2·R₁");
    EXPECT_EQ(op_text(*practice_hint(s, steps_method::gauss)), "R₂ ← R₂ + 3/2·R₁");
    ASSERT_FALSE(s.apply("R1 <-> R3", comma()));
    // After the swap the pivot is -2, so the factor becomes −1/2: the hint is worked out from the
    // current matrix and not from the start.
    EXPECT_EQ(op_text(*practice_hint(s, steps_method::gauss_jordan)), "R₁ ← −1/2·R₁");
    // The rest of the solution from here ends reduced, and the hint then has nothing to say.
    for (int k = 0; k < 30; ++k) {
        const auto hint = practice_hint(s, steps_method::gauss_jordan);
        if (!hint) break;
        // This form of apply takes the operations themselves, so the hint goes in without being
        // written out and read back. The count of 30 only guards against hints that never end.
        ASSERT_FALSE(s.apply({*hint}));
    }
    EXPECT_FALSE(practice_hint(s, steps_method::gauss_jordan));
    // A reduced matrix is also echelon, so Gauss has nothing left to clear either.
    EXPECT_FALSE(practice_hint(s, steps_method::gauss));
    const practice_standing standing = standing_of(s);
    EXPECT_EQ(standing.form, practice_form::reduced);
    ASSERT_TRUE(standing.reading);
    EXPECT_EQ(standing.reading->answer, answer_kind::unique);
    notation f(steps_numbers::fractions, comma_settings);
    const std::vector<std::string> lines = standing_lines(standing, f);
    EXPECT_EQ(lines.front(), "Матрица в приведённом ступенчатом виде.");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "X[3] = −1"), lines.end());
    // The solution from the start is the taught steps themselves.
    s.go_to(0);
    const solution_steps taught = steps_of(three, steps_method::gauss_jordan);
    const solution_steps from_here = practice_solution(s, steps_method::gauss_jordan);
    // The sizes must agree before the loop below indexes both lists.
    ASSERT_EQ(from_here.steps.size(), taught.steps.size());
    for (std::size_t k = 0; k < taught.steps.size(); ++k) EXPECT_EQ(from_here.steps[k].after.exact, taught.steps[k].after.exact);
}

TEST(practice_cards, write_the_learners_steps_in_every_form) {
    practice_session s = session_of(three);
    ASSERT_FALSE(s.apply("R2 ← 2R2 + 3R1", comma()));
    // The exact row is 0 1 1 2, so the fourth number is wrong; the session accepts it, and the
    // cards then have a mistake to report.
    ASSERT_FALSE(s.type_row("0 1 1 | 3", comma()));
    notation f(steps_numbers::fractions, comma_settings);
    const std::string text = write_text(practice_cards(s, f));
    // Both operations of the typed line stand under one step heading, the scaling first.
    EXPECT_NE(text.find("Шаг 1\n  R₂ ← 2·R₂\n  R₂ ← R₂ + 3·R₁\n"), std::string::npos) << text;
    EXPECT_NE(text.find("В строке R₂ неверно число 4"), std::string::npos) << text;
    EXPECT_NE(text.find("Матрица ещё не в ступенчатом виде."), std::string::npos) << text;
    const auto latex = latex_notation_for(steps_numbers::fractions, comma_settings);
    EXPECT_NE(latex_document("x", write_latex(practice_cards(s, *latex), true)).find("\\end{document}"), std::string::npos);
    EXPECT_EQ(write_html(practice_cards(s, f)).size(), 3u);
    EXPECT_EQ(write_mathml(practice_cards(s, *mathml_notation_for(steps_numbers::fractions, comma_settings))).size(), 3u);
    // A row the learner still works out is not given away.
    s.open_row();
    const std::string open = write_text(practice_cards(s, f));
    EXPECT_NE(open.find("*    ?   ?    ?  │   ? "), std::string::npos) << open;
    EXPECT_NE(open.find("Строку R₂ считаете вы: введите её числа."), std::string::npos) << open;
    ASSERT_FALSE(s.type_row("0 1 1 | 2", comma()));
    // Typing a readable row closes it again, so the numbers may be shown from here on.
    EXPECT_FALSE(s.last()->open);
    const std::string json = practice_steps_json(s);
    EXPECT_NE(json.find(R"("typed":[{"text":"0","right":true},{"text":"1","right":true},{"text":"1","right":true},{"text":"2","right":true}])"),
              std::string::npos)
        << json;
}

TEST(check_answer, right_particular_wrong_and_unreadable) {
    struct check_case {
        typed_system system;
        const char* answer;
        answer_check::verdict verdict;
        std::vector<std::size_t> failing;  // equations from 1
    };
    using v = answer_check::verdict;
    // In free the second equation is twice the first, so X₁ = 3 − 2·X₂ with one free unknown. One
    // equation in three unknowns leaves plane two free ones. In none, doubling the first equation
    // gives 4 against the 5 of the second.
    const typed_system free{{{"1", "2", "3"}, {"2", "4", "6"}}};
    const typed_system plane{{{"1", "2", "-1", "3"}}};
    const typed_system none{{{"1", "1", "2"}, {"2", "2", "5"}}};
    // An answer is right when it solves the system for every parameter value and has enough
    // independent directions. Parameters may be chosen freely, so "3 | -4; 0 | 2" is right: its
    // vector is twice (−2, 1). For plane, (−2, 1, 0) and (−4, 2, 0) are two vectors but one
    // direction where two are needed, so that answer is only particular. Claiming no solution for
    // a solvable system is wrong without any failing equation.
    const check_case cases[] = {
        {three, "2; 3; -1", v::right, {}},
        {three, "2\n3\n−1\n", v::right, {}},
        {three, "4/2; 3; -1,0", v::right, {}},
        {three, "2; 3; 1", v::wrong, {1, 2, 3}},
        {three, "2; 3; -1; 4", v::unreadable, {}},
        {three, "none", v::wrong, {}},
        {free, "X[1] = 3 - 2t1; X[2] = t1", v::right, {}},
        {free, "X[2] = t₁; X₁ = 3 − 2·t₁", v::right, {}},
        {free, "x[1] = 1/2·t1 + 3; x[2] = -1/4t1", v::right, {}},
        {free, "3; 0", v::particular, {}},
        {free, "X[1] = 3 - 2t1; X[2] = t1 + 1", v::wrong, {1, 2}},
        {free, "X[1] = 3 + t1; X[2] = t1", v::wrong, {1, 2}},
        {plane, "X[1] = 3 - 2t1 - 4t2; X[2] = t1 + 2t2; X[3] = 0", v::particular, {}},
        {plane, "X[1] = 3 - 2t1 + t2; X[2] = t1; X[3] = t2", v::right, {}},
        {plane, "X[1] = 3 + t2; X[2] = 0; X[3] = t2", v::particular, {}},
        {none, "нет решений", v::right, {}},
        {none, "1; 1", v::wrong, {2}},
        {free, "X[1] = 3 - 2t1", v::unreadable, {}},
        {free, "X[1] = 3; X[1] = 2", v::unreadable, {}},
        {free, "X[3] = 3; X[1] = 2", v::unreadable, {}},
        {free, "X[1] = 3 2t1; X[2] = t1", v::unreadable, {}},
        {free, "X[1] = 3 - 2s1; X[2] = s1", v::unreadable, {}},
        {free, "Y = 3; X[2] = 1", v::unreadable, {}},
        {free, "", v::unreadable, {}},
        {free, "3; abc", v::unreadable, {}},
        // X₀ and the basis as columns: an item per unknown, X₀'s entry then each vector's.
        {free, "3 | -2; 0 | 1", v::right, {}},
        {free, "3 -2\n0 1\n", v::right, {}},
        {free, "3 | -4; 0 | 2", v::right, {}},
        {free, "3 | 0; 0 | 0", v::particular, {}},
        {free, "3 | -2; 1 | 1", v::wrong, {1, 2}},
        {free, "3 | 2; 0 | 1", v::wrong, {1, 2}},
        {plane, "3 | -2 | 1; 0 | 1 | 0; 0 | 0 | 1", v::right, {}},
        {plane, "3 | -2 | -4; 0 | 1 | 2; 0 | 0 | 0", v::particular, {}},
        {plane, "3 | -2; 0 | 1; 0 | 0", v::particular, {}},
        {free, "3 | -2; 0", v::unreadable, {}},
        {free, "3 | -2; 0 | x", v::unreadable, {}},
        {free, "3 | -2", v::unreadable, {}},
        // By name, on one line, or as the steps' card prints them.
        {free, "X0 = (3; 0); v1 = (-2; 1)", v::right, {}},
        {free, "X₀ = (3; 0); v₁ = (−2; 1)", v::right, {}},
        {free, "  X₀\n    3 \n    0 \n  v₁\n    −2 \n     1 \n", v::right, {}},
        {free, "v1 = (-2 1); x0 = (3 0)", v::right, {}},
        {free, "v1 = (-2 1)", v::unreadable, {}},
        {free, "X0 = (3 0) v1 = (-2 1)", v::right, {}},
        {free, "X0 = (3; 0)", v::particular, {}},
        {free, "X0 = (3; 1); v1 = (-2; 1)", v::wrong, {1, 2}},
        {plane, "X0 = (3 0 0); v2 = (1 0 1); v1 = (-2 1 0)", v::right, {}},
        {plane, "X0 = (3 0 0); v2 = (1 0 1)", v::unreadable, {}},
        {free, "X0 = (3; 0; 1); v1 = (-2; 1)", v::unreadable, {}},
        {free, "X0 = (3; 0); v1 = (-2; 1); v1 = (1; 0)", v::unreadable, {}},
        {free, "X0 = (3; y); v1 = (-2; 1)", v::unreadable, {}},
        {none, "X0 = (1; 1)", v::wrong, {2}},
    };
    for (const check_case& c : cases) {
        const practice_session s = session_of(c.system);
        const answer_check got = check_answer(c.answer, s.start(), s.unknowns(), comma());
        EXPECT_EQ(got.what, c.verdict) << c.answer << ": " << got.text;
        std::vector<std::size_t> failing;
        for (const answer_check::equation& e : got.equations)
            if (!e.holds) failing.push_back(e.row + 1);
        // Equations count from 0 in the check and from 1 in the table, so the lists are compared
        // after adding 1. Other than for wrong answers the list must be empty.
        EXPECT_EQ(failing, c.failing) << c.answer;
        if (c.verdict == v::unreadable) {
            EXPECT_NE(got.text.find("Ответ не прочитан"), std::string::npos) << c.answer;
        }
    }
    // The failing equation with its two sides, in words and JSON.
    const practice_session s = session_of(three);
    const answer_check wrong = check_answer("2; 3; 1", s.start(), s.unknowns(), comma());
    EXPECT_EQ(answer_check_lines(wrong).at(1), "Не выполняется уравнение 1: слева 6, справа 8.");
    // Only the first 70 characters are compared, which ends the check at the key "holds" and
    // leaves the rest of the JSON open.
    EXPECT_EQ(answer_check_json(wrong).substr(0, 70), R"({"verdict":"wrong","equations":[{"row":1,"left":"6","right":"8","holds)");
    const answer_check unread = check_answer("3; abc; 1", s.start(), s.unknowns(), comma());
    EXPECT_NE(unread.text.find("«abc»"), std::string::npos) << unread.text;
}

// The verdict's sentences as the window and the page say them, one line: each sentence from
// a capital, whatever the form typed.
TEST(check_answer, says_each_sentence_from_a_capital) {
    struct words_case {
        typed_system system;
        const char* answer;
        const char* words;
    };
    const typed_system free{{{"1", "2", "3"}, {"2", "4", "6"}}};
    const typed_system none{{{"1", "1", "2"}, {"2", "2", "5"}}};
    // For "X[1] = 3 + t1; X[2] = t1" the first equation holds at t1 = 0, so the message must name
    // a value where it fails: at t1 = 1 the left side is 4 + 2 = 6 against 3. A missing direction
    // is counted in basis vectors or in parameters, following the form in which the answer was
    // typed.
    const words_case cases[] = {
        {three, "2; 3; 1",
         "Неверно. Не выполняется уравнение 1: слева 6, справа 8. Не выполняется уравнение 2: слева -7, справа -11. "
         "Не выполняется уравнение 3: слева 1, справа -3."},
        {three, "2; 3; -1", "Верно: это единственное решение системы."},
        {free, "X[1] = 3 + t1; X[2] = t1",
         "Неверно. Не выполняется уравнение 1: слева 6, справа 3 (при t1 = 1, остальных 0). Не выполняется уравнение 2: "
         "слева 12, справа 6 (при t1 = 1, остальных 0)."},
        {free, "X0 = (3; 0); v1 = (-2; 1)", "Верно: это все решения системы."},
        {free, "3 | 0; 0 | 0", "Это решение системы, но не все её решения: независимых векторов базиса в ответе — 0, а нужно — 1."},
        {free, "3; 0", "Это решение системы, но не все её решения: независимых параметров в ответе — 0, а нужно — 1."},
        {none, "1; 1", "Неверно: система не имеет решений. Не выполняется уравнение 2: слева 4, справа 5."},
        {none, "none", "Верно: система не имеет решений."},
        {three, "none", "Неверно: у системы есть решения."},
        {free, "X0 = (3; 0; 1); v1 = (-2; 1)", "Ответ не прочитан: «X0»: чисел 3, а неизвестных 2 (числа разделяют пробелом или «;»)."},
        {free, "3 | -2; 0", "Ответ не прочитан: «0»: чисел 1, а в первой строке 2: в каждой строке X₀ и столько же векторов."},
        {free, "X0 = (3; 0); v2 = (-2; 1)", "Ответ не прочитан: нет вектора v1, а v2 есть."},
        {free, "v1 = (-2; 1)", "Ответ не прочитан: нет частного решения X0."},
    };
    for (const words_case& c : cases) {
        const practice_session s = session_of(c.system);
        // The whole sentence is compared, so any change in the wording, punctuation or order of
        // the messages has to be repeated in the table above.
        EXPECT_EQ(answer_check_words(check_answer(c.answer, s.start(), s.unknowns(), comma())), c.words) << c.answer;
    }
}

}  // namespace
