// solve_linear_system on 16 x 16 systems, against Eigen's complete-pivoting LU on the
// same systems as a yardstick. Each solve works on fresh copies of A and Y; the cost of
// those copies is measured on its own (BM_copy_only) so it can be subtracted.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <array>
#include <charconv>
#include <string>
#include <random>
#include <vector>

#include "answer/exact_answer.h"
#include "answer/solution_report.h"
#include "steps/solution_steps.h"
#include "steps/writers.h"
#include "answer/solve_command.h"
#include "matrix.h"
#include "solver.h"

// The same functions on the portable arithmetic (portable_arithmetic.cpp).
bool solve_linear_system_portable(matrix& A, matrix& Y, matrix& X, double eps);
double round_to_14_decimals_portable(double x);

namespace {

constexpr int n = 16;
constexpr int system_count = 64;

struct system {
    Eigen::Matrix<double, n, n> a;
    Eigen::Matrix<double, n, 1> y;
};

// Random entries with a dominant diagonal: well conditioned, yet the pivot search
// still has to look at every remaining element.
const std::vector<system>& systems() {
    static const std::vector<system> all = [] {
        std::mt19937_64 random(20261215);
        std::uniform_real_distribution<double> entry(-1.0, 1.0);
        std::vector<system> out(system_count);
        for (system& s : out) {
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) s.a(r, c) = entry(random);
                s.a(r, r) += r % 2 ? -n : n;
                s.y(r) = entry(random) * 100;
            }
        }
        return out;
    }();
    return all;
}

struct stored_system {
    matrix a{n, n};
    matrix y{n, 1};
};

const std::vector<stored_system>& stored_systems() {
    static const std::vector<stored_system> all = [] {
        std::vector<stored_system> out(system_count);
        for (int i = 0; i < system_count; ++i)
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) out[i].a.elements[r][c] = systems()[i].a(r, c);
                out[i].y.elements[r][0] = systems()[i].y(r);
            }
        return out;
    }();
    return all;
}

using solver = bool (*)(matrix&, matrix&, matrix&, double);

// Fresh copies of A and Y and a new X for each round; with no solver only that is
// timed, so that it can be taken off the solve's figure.
void copy_and_solve(benchmark::State& state, solver solve) {
    const auto& all = stored_systems();
    std::size_t i = 0;
    for (auto _ : state) {
        const stored_system& s = all[i++ % all.size()];
        matrix a(s.a);
        matrix y(s.y);
        matrix x(n, 1);
        if (solve) benchmark::DoNotOptimize(solve(a, y, x, 1e-7));
        benchmark::DoNotOptimize(a.elements);
        benchmark::DoNotOptimize(x.elements[0]);
    }
}

void BM_copy_only(benchmark::State& state) {
    copy_and_solve(state, nullptr);
}
BENCHMARK(BM_copy_only);

void BM_solve_linear_system(benchmark::State& state) {
    copy_and_solve(state, solve_linear_system);
}
BENCHMARK(BM_solve_linear_system);

// The same solves on the portable arithmetic (on x86 the build's own is the x87 one).
void BM_solve_linear_system_portable(benchmark::State& state) {
    copy_and_solve(state, solve_linear_system_portable);
}
BENCHMARK(BM_solve_linear_system_portable);

// The rounding of a solve's results to 14 decimals: 1024 results of a few digits before
// and many after the point, per round.
const std::vector<double>& results() {
    static const std::vector<double> all = [] {
        std::mt19937_64 random(14);
        std::uniform_real_distribution<double> value(-1000.0, 1000.0);
        std::vector<double> out(1024);
        for (double& x : out) x = value(random);
        return out;
    }();
    return all;
}

void round_all(benchmark::State& state, double (*round)(double)) {
    const auto& all = results();
    for (auto _ : state) {
        for (const double x : all) benchmark::DoNotOptimize(round(x));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(all.size()));
}

void BM_round_to_14_decimals(benchmark::State& state) {
    round_all(state, round_to_14_decimals);
}
BENCHMARK(BM_round_to_14_decimals);

void BM_round_to_14_decimals_portable(benchmark::State& state) {
    round_all(state, round_to_14_decimals_portable);
}
BENCHMARK(BM_round_to_14_decimals_portable);

// The same dense systems as the 272 field texts the window hands over (shortest
// round-trip text, separator "."): the solve command against the solution report, which
// reads the same texts, runs the same elimination and adds the null space, the residual
// and kappa_1 from the factors, then the exact answer of the same texts. The goal of the
// 64-bit part: within 10 x the solve command. The exact section comes on top (17-digit
// texts of varied exponents are long for it: about 2 ms here, against 0.5 ms for the
// 8-digit systems of BM_exact_answer_8_digits).
const std::vector<std::array<std::string, field_count>>& field_text_systems() {
    static const std::vector<std::array<std::string, field_count>> all = [] {
        std::vector<std::array<std::string, field_count>> out(system_count);
        const auto text = [](double v) {
            char buffer[64];
            return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
        };
        for (int i = 0; i < system_count; ++i)
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) out[i][field_index(r, c)] = text(systems()[i].a(r, c));
                out[i][field_index(r, y_column)] = text(systems()[i].y(r));
            }
        return out;
    }();
    return all;
}

template <class Run>
void from_field_texts(benchmark::State& state, Run run) {
    const auto& all = field_text_systems();
    TFormatSettings settings;
    settings.DecimalSeparator = ".";
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& texts = all[i++ % all.size()];
        field_texts fields;
        for (std::size_t f = 0; f < field_count; ++f) fields[f] = texts[f];
        run(fields, settings);
    }
}

void BM_solve_command_dense(benchmark::State& state) {
    from_field_texts(state, [](const field_texts& fields, const TFormatSettings& settings) {
        benchmark::DoNotOptimize(solve_command(fields, settings));
    });
}
BENCHMARK(BM_solve_command_dense);

void BM_solution_report_dense(benchmark::State& state) {
    from_field_texts(state, [](const field_texts& fields, const TFormatSettings& settings) {
        benchmark::DoNotOptimize(make_solution_report(fields, settings));
    });
}
BENCHMARK(BM_solution_report_dense);

// The exact answer. Dense systems of 8-significant-digit decimals ("-1234,5678"), beside
// the solve command on the very same texts; and the largest system the digit budget
// admits: every one of the 272 numbers an integer of budget / 16 digits.
using text_system = std::array<std::string, field_count>;

const std::vector<text_system>& eight_digit_systems() {
    static const std::vector<text_system> all = [] {
        std::mt19937_64 random(8);
        std::uniform_int_distribution<int> digit(0, 9);
        std::vector<text_system> out(system_count);
        for (text_system& texts : out)
            for (std::string& text : texts) {
                text = random() % 2 ? "-" : "";
                text += static_cast<char>('1' + digit(random) % 9);
                for (int k = 1; k < 8; ++k) text += (k == 4 ? "," : "") + std::string(1, static_cast<char>('0' + digit(random)));
            }
        return out;
    }();
    return all;
}

// `count` systems of 272 random integers of `digits` digits each.
std::vector<text_system> integer_systems(std::uint64_t seed, std::size_t count, std::size_t digits) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> digit(0, 9);
    std::vector<text_system> out(count);
    for (text_system& texts : out)
        for (std::string& text : texts) {
            text = std::string(1, static_cast<char>('1' + digit(random) % 9));
            while (text.size() < digits) text += static_cast<char>('0' + digit(random));
        }
    return out;
}

const std::vector<text_system>& largest_admitted_systems() {
    static const std::vector<text_system> all = integer_systems(16, 4, exact_digit_budget / matrix_order);
    return all;
}

template <class Run>
void over_texts(benchmark::State& state, const std::vector<text_system>& all, Run run) {
    TFormatSettings settings;
    std::size_t i = 0;
    for (auto _ : state) {
        field_texts fields = as_field_texts(all[i++ % all.size()]);
        run(fields, settings);
    }
}

void BM_solve_command_8_digits(benchmark::State& state) {
    over_texts(state, eight_digit_systems(), [](const field_texts& fields, const TFormatSettings& settings) {
        benchmark::DoNotOptimize(solve_command(fields, settings));
    });
}
BENCHMARK(BM_solve_command_8_digits);

void BM_exact_answer_8_digits(benchmark::State& state) {
    over_texts(state, eight_digit_systems(), [](const field_texts& fields, const TFormatSettings& settings) {
        benchmark::DoNotOptimize(solve_fields_exactly(fields, settings));
    });
}
BENCHMARK(BM_exact_answer_8_digits);

void BM_solve_command_largest_admitted(benchmark::State& state) {
    over_texts(state, largest_admitted_systems(), [](const field_texts& fields, const TFormatSettings& settings) {
        try {
            benchmark::DoNotOptimize(solve_command(fields, settings));
        } catch (...) {
        }
    });
}
BENCHMARK(BM_solve_command_largest_admitted);

void BM_exact_answer_largest_admitted(benchmark::State& state) {
    over_texts(state, largest_admitted_systems(), [](const field_texts& fields, const TFormatSettings& settings) {
        benchmark::DoNotOptimize(solve_fields_exactly(fields, settings));
    });
}
BENCHMARK(BM_exact_answer_largest_admitted)->Unit(benchmark::kMillisecond);

// The solution steps (Gauss–Jordan, exact), on the same 8-digit systems as the exact answer
// above: the steps as data, then with their text (fractions) as the window and the terminal
// write it. The goal: 20 ms for the steps. And the largest system the steps' own digit
// budget admits (272 integers of steps_digit_budget / 16 digits), which sets that budget.
// The Gauss–Jordan builder alone on the fields' exact values, without the solve before it.
solution_steps gauss_jordan_of(const field_texts& fields, const TFormatSettings& settings) {
    solve_trace trace;
    trace.read = true;
    trace.decimals = read_decimals(fields, settings);
    const solve_outcome outcome;
    return steps_builder_of(steps_method::gauss_jordan)({outcome, trace, settings});
}

void BM_solution_steps_8_digits(benchmark::State& state) {
    over_texts(state, eight_digit_systems(), [](const field_texts& fields, const TFormatSettings& settings) {
        benchmark::DoNotOptimize(gauss_jordan_of(fields, settings));
    });
}
BENCHMARK(BM_solution_steps_8_digits)->Unit(benchmark::kMillisecond);

// The steps and their text, the text's size (of the last system) as a counter.
void steps_with_text(benchmark::State& state, const std::vector<text_system>& systems) {
    std::size_t bytes = 0;
    over_texts(state, systems, [&](const field_texts& fields, const TFormatSettings& settings) {
        const solution_steps steps = gauss_jordan_of(fields, settings);
        const std::string text = steps_text(steps, steps_numbers::fractions, settings);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    });
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_solution_steps_text_8_digits(benchmark::State& state) { steps_with_text(state, eight_digit_systems()); }
BENCHMARK(BM_solution_steps_text_8_digits)->Unit(benchmark::kMillisecond);

void BM_solution_steps_largest_admitted(benchmark::State& state) {
    static const std::vector<text_system> systems = integer_systems(25, 2, steps_digit_budget / matrix_order);
    steps_with_text(state, systems);
}
BENCHMARK(BM_solution_steps_largest_admitted)->Unit(benchmark::kMillisecond);

// Cramer's rule by elimination (17 determinants of order 16) and the inverse by Gauss–Jordan
// on [A | E] (16 x 32), on the same 8-digit systems, to be read beside the Gauss–Jordan
// steps above in the same run: the goals are 25 x and 4 x their time. Then with their text,
// and on the largest system the digit budget admits, which sets the text budget.
solution_steps square_steps_of(steps_method method, const field_texts& fields, const TFormatSettings& settings) {
    solve_trace trace;
    trace.read = true;
    trace.decimals = read_decimals(fields, settings);
    const solve_outcome outcome;
    steps_choices choices;
    choices.determinant = determinant_way::elimination;
    return steps_builder_of(method)({outcome, trace, settings, choices});
}

void square_steps_with_text(benchmark::State& state, steps_method method, const std::vector<text_system>& systems) {
    std::size_t bytes = 0;
    bool written = true;
    over_texts(state, systems, [&](const field_texts& fields, const TFormatSettings& settings) {
        const solution_steps steps = square_steps_of(method, fields, settings);
        written = steps.what == solution_steps::status::computed;
        const std::string text = steps_text(steps, steps_numbers::fractions, settings);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    });
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["written"] = written ? 1 : 0;
}

void BM_cramer_steps_8_digits(benchmark::State& state) {
    over_texts(state, eight_digit_systems(), [](const field_texts& fields, const TFormatSettings& settings) {
        benchmark::DoNotOptimize(square_steps_of(steps_method::cramer, fields, settings));
    });
}
BENCHMARK(BM_cramer_steps_8_digits)->Unit(benchmark::kMillisecond);

void BM_inverse_steps_8_digits(benchmark::State& state) {
    over_texts(state, eight_digit_systems(), [](const field_texts& fields, const TFormatSettings& settings) {
        benchmark::DoNotOptimize(square_steps_of(steps_method::inverse, fields, settings));
    });
}
BENCHMARK(BM_inverse_steps_8_digits)->Unit(benchmark::kMillisecond);

void BM_cramer_steps_text_8_digits(benchmark::State& state) {
    square_steps_with_text(state, steps_method::cramer, eight_digit_systems());
}
BENCHMARK(BM_cramer_steps_text_8_digits)->Unit(benchmark::kMillisecond);

void BM_inverse_steps_text_8_digits(benchmark::State& state) {
    square_steps_with_text(state, steps_method::inverse, eight_digit_systems());
}
BENCHMARK(BM_inverse_steps_text_8_digits)->Unit(benchmark::kMillisecond);

void BM_cramer_steps_largest_admitted(benchmark::State& state) {
    static const std::vector<text_system> systems = integer_systems(25, 2, steps_digit_budget / matrix_order);
    square_steps_with_text(state, steps_method::cramer, systems);
}
BENCHMARK(BM_cramer_steps_largest_admitted)->Unit(benchmark::kMillisecond);

void BM_inverse_steps_largest_admitted(benchmark::State& state) {
    static const std::vector<text_system> systems = integer_systems(25, 2, steps_digit_budget / matrix_order);
    square_steps_with_text(state, steps_method::inverse, systems);
}
BENCHMARK(BM_inverse_steps_largest_admitted)->Unit(benchmark::kMillisecond);

void BM_eigen_full_piv_lu(benchmark::State& state) {
    const auto& all = systems();
    std::size_t i = 0;
    for (auto _ : state) {
        const system& s = all[i++ % all.size()];
        Eigen::FullPivLU<Eigen::Matrix<double, n, n>> lu(s.a);
        Eigen::Matrix<double, n, 1> x = lu.solve(s.y);
        benchmark::DoNotOptimize(x.data());
    }
}
BENCHMARK(BM_eigen_full_piv_lu);

}  // namespace

BENCHMARK_MAIN();
