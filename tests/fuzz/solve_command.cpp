// solve_command on 272 texts drawn from the bytes: numbers of every size, signs, blanks,
// garbage. Either 16 texts, an exception of the platform's family, or no result after the
// solver's message; the texts handed in never change; a result equals what the
// conversions, solve_linear_system, the rounding step and FloatToStrF give one by one.
// The solution report of the same texts never disagrees with the solve: same status, same
// error text, same X to the bit, a rank and a kind that fit, and nothing shown.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "answer/solution_report.h"
#include "answer/solve_command.h"
#include "byte_reader.h"
#include "error_text.h"
#include "exceptions.h"
#include "matrix.h"
#include "message_recorder.h"
#include "number_text.h"
#include "property.h"
#include "solve_command_input.h"
#include "solver.h"

namespace {

// Both roads, the command and step_by_step, fill one of these, so they can be compared member by
// member. failing_field stays at field_count unless a text was named as the one that failed, and
// results mean something only when how is solved.
struct outcome {
    enum { solved, no_solution, thrown } how = solved;
    result_texts results;
    std::vector<std::string> messages;
    std::string exception_type, exception_message;
    std::size_t failing_field = field_count;
};

// Keeps the type's name beside the message, because the two roads must agree on both.
void record(outcome& out, const Exception& e) {
    out.how = outcome::thrown;
    out.exception_type = typeid(e).name();
    out.exception_message = e.Message();
}

// The road taken one step at a time, outside the command.
outcome step_by_step(const std::array<std::string, field_count>& texts, const TFormatSettings& settings) {
    outcome out;
    message_recorder messages;
    matrix A(matrix_order, matrix_order), Y(matrix_order, 1), X(matrix_order, 1);
    // Declared outside the try so that the handler can still tell which text was being converted.
    std::size_t index = 0;
    try {
        for (; index < field_count; ++index) {
            const double v = StrToFloat(texts[index], settings);
            // The first matrix_order squared texts fill A row by row and the rest fill Y. With an
            // order of 16, index 17 goes to row 1, column 1 of A, and index 258 to row 2 of Y.
            if (index < matrix_order * matrix_order) A.elements[index / matrix_order][index % matrix_order] = v;
            else Y.elements[index - matrix_order * matrix_order][0] = v;
        }
    } catch (const Exception& e) {
        record(out, e);
        // Returning here leaves messages empty, so the later comparison also demands that the
        // command shows nothing when a text does not convert.
        out.failing_field = index;
        return out;
    }
    // A try of its own: an exception from the solving, rounding or formatting belongs to no single
    // text, so failing_field keeps field_count.
    try {
        // The 1e-7 here and the 13 and 8 below have to match what solve_command uses, or the two
        // roads could part without either being wrong.
        if (!solve_linear_system(A, Y, X, 1e-7)) {
            out.how = outcome::no_solution;
        } else {
            for (std::size_t i = 0; i < matrix_order; ++i) X.elements[i][0] = round_to_14_decimals(X.elements[i][0]);
            for (std::size_t i = 0; i < matrix_order; ++i)
                out.results[i] = FloatToStrF(X.elements[i][0], ffFixed, 13, 8, settings);
        }
    } catch (const Exception& e) {
        record(out, e);
    }
    out.messages = messages.shown;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    byte_reader bytes(data, size);
    TFormatSettings settings;
    std::array<std::string, field_count> texts;
    settings.DecimalSeparator = solve_command_input::decode(bytes, texts);
    // Copied before the command runs. It is the baseline for the unchanged-text checks and also
    // the input of step_by_step, so a text altered by the command cannot reach both roads and hide
    // the difference.
    const std::array<std::string, field_count> typed = texts;
    field_texts fields;
    for (std::size_t i = 0; i < field_count; ++i) fields[i] = texts[i];

    outcome got;
    {
        // The block ends this recorder's life before step_by_step makes its own, so each road's
        // messages are gathered separately.
        message_recorder messages;
        try {
            if (const auto results = solve_command(fields, settings, &got.failing_field)) {
                got.results = *results;
            } else {
                got.how = outcome::no_solution;
            }
        } catch (const Exception& e) {
            record(got, e);
        }
        // Read after the handler, while the recorder still exists, so that messages shown before
        // an exception are kept too.
        got.messages = messages.shown;
    }
    const outcome want = step_by_step(typed, settings);

    const std::string what = "separator '" + printable(settings.DecimalSeparator) + "', a0101 '" + printable(typed[0]) + "'";
    FUZZ_CHECK(texts == typed, what + ": a field's text changed");
    // Checked before the details, since everything below branches on got.how alone and relies on
    // want having the same outcome.
    FUZZ_CHECK(got.how == want.how, what + ": outcome " + std::to_string(int(got.how)) + ", expected " +
                                        std::to_string(int(want.how)) + " " + want.exception_message);
    FUZZ_CHECK(got.messages == want.messages, what + ": messages differ");
    // A result comes only without a message; no result only after one.
    FUZZ_CHECK((got.how == outcome::no_solution) == !got.messages.empty(), what + ": a message and a result");
    if (got.how == outcome::thrown) {
        FUZZ_CHECK(got.exception_type == want.exception_type && got.exception_message == want.exception_message,
                   what + ": '" + printable(got.exception_message) + "', expected '" + printable(want.exception_message) + "'");
        FUZZ_CHECK(got.failing_field == want.failing_field,
                   what + ": failing field " + std::to_string(got.failing_field) + ", expected " + std::to_string(want.failing_field));
    }
    if (got.how == outcome::solved) {
        for (std::size_t i = 0; i < matrix_order; ++i) {
            FUZZ_CHECK(got.results[i] == want.results[i],
                       what + ": x" + std::to_string(i + 1) + " '" + got.results[i] + "', expected '" + want.results[i] + "'");
            // What the program shows can be typed back in.
            try {
                // The number itself is dropped; only an exception matters here.
                StrToFloat(got.results[i], settings);
            } catch (const Exception& e) {
                FUZZ_CHECK(false, what + ": result '" + printable(got.results[i]) + "' does not read back: " + e.Message());
            }
        }
    }

    // The report, built from the same texts, with no presenter left to catch a message.
    message_recorder shown_by_report;
    const solution_report report = make_solution_report(fields, settings);
    FUZZ_CHECK(shown_by_report.shown.empty(), what + ": the report showed a message");
    FUZZ_CHECK(texts == typed, what + ": the report changed a field's text");
    FUZZ_CHECK(!report.text.empty(), what + ": an empty report");
    switch (got.how) {
    case outcome::thrown:
        FUZZ_CHECK(report.what == solution_report::status::error, what + ": the solve threw, the report did not");
        FUZZ_CHECK(report.error_text == error_display_text(got.exception_message), what + ": report error '" +
                                                                                       printable(report.error_text) + "'");
        // field_count stands for "no field" and has to appear in the report as an empty optional:
        // 5 must be reported as 5, but 272 as nullopt.
        FUZZ_CHECK(report.failing_field == (got.failing_field < field_count ? std::optional<std::size_t>(got.failing_field)
                                                                            : std::nullopt),
                   what + ": the report names another field");
        break;
    case outcome::no_solution:
        FUZZ_CHECK(report.what == solution_report::status::no_solution && report.answer == answer_kind::none,
                   what + ": the report finds a solution the solve does not");
        // Adding the column of Y to A can raise the rank by one at most, and a linear system has
        // no solution exactly when it does.
        FUZZ_CHECK(report.augmented_rank == report.rank + 1, what + ": ranks of a system without solution");
        break;
    case outcome::solved:
        FUZZ_CHECK(report.what == solution_report::status::solved, what + ": the solve solved, the report did not");
        FUZZ_CHECK(report.x == got.results, what + ": the report's X differs from the solve's");
        FUZZ_CHECK(report.rank <= report.unknowns && report.rank <= report.equations, what + ": rank beyond the system");
        // With 3 unknowns and rank 2, an infinite answer must list 3 - 2 = 1 free unknown; any
        // other kind of answer must list none.
        FUZZ_CHECK(report.free_unknowns.size() == (report.answer == answer_kind::infinite
                                                       ? report.unknowns - report.rank
                                                       : 0),
                   what + ": free unknowns and rank disagree");
        for (const std::size_t f : report.free_unknowns)
            FUZZ_CHECK(report.x_values[f] == 0.0, what + ": a free unknown is not 0 in X0");
        // With 3 unknowns in use, entries 3 to 15 must be zero. The comparison takes -0.0 as zero
        // too.
        for (std::size_t i = report.unknowns; i < matrix_order; ++i)
            FUZZ_CHECK(report.x_values[i] == 0.0, what + ": an unused unknown is not 0");
        break;
    }
    // Reached for all three outcomes, so error reports and reports without a solution must also
    // give JSON.
    FUZZ_CHECK(!solution_report_json(report).empty(), what + ": no JSON");
    return 0;
}
