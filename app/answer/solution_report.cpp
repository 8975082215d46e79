/*
 * Turns a finished analysis into the Russian text of the solution report. The describe functions
 * append their sections to one string in a fixed order: the system in use, the kind of answer, the
 * rank tolerance, and the trust figures. They choose wording by the analysis's fields and do no
 * solving. A 64-bit error replaces all four sections with one line, and the exact answer's section
 * follows in either case. The make functions run or take a solve, analyse it, and fill in the
 * shown X and the text.
 */
#include "answer/solution_report.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "answer/answer_words.h"
#include "answer/exact_report.h"
#include "grid.h"
#include "system/system_format.h"

namespace {

constexpr std::size_t n_all = matrix_order;

// A text already wide enough is returned unchanged, which also keeps width - w from wrapping below
// zero.
std::string pad_left(const std::string& text, std::size_t width) {
    const std::size_t w = text_width(text);
    return w >= width ? text : std::string(width - w, ' ') + text;
}

// X0 and the basis side by side, one row an unknown in use.
std::string solution_table(const solution_analysis& r, const TFormatSettings& settings) {
    // columns and heads run in parallel: index 0 is X0, index k + 1 is basis vector k, headed v1,
    // v2 and so on.
    std::vector<std::vector<std::string>> columns;
    std::vector<std::string> heads{"X0"};
    const result_texts x = shown_x(r, settings);
    // shown_x fills a text for all the unknowns of the grid; cutting it to those in use gives X0
    // as many rows as the basis vectors have.
    columns.emplace_back(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(r.unknowns));
    for (std::size_t k = 0; k < r.null_space_kept.size(); ++k) {
        heads.push_back("v" + std::to_string(k + 1));
        columns.push_back(shown_vector(r.null_space_kept[k], settings));
    }
    std::vector<std::size_t> widths;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        std::size_t w = text_width(heads[c]);
        for (const std::string& t : columns[c]) w = std::max(w, text_width(t));
        widths.push_back(w);
    }
    // Needs at least one unknown in use, or the index wraps; the infinite case, the one caller,
    // guarantees it. The last name sets the width for all rows, so no earlier name may be wider.
    const std::size_t name_width = text_width(unknown_name(r.unknowns - 1));
    std::string out = std::string(name_width, ' ');
    for (std::size_t c = 0; c < columns.size(); ++c) out += "   " + pad_left(heads[c], widths[c]);
    out += '\n';
    for (std::size_t row = 0; row < r.unknowns; ++row) {
        std::string line = unknown_name(row);
        line += std::string(name_width - text_width(line), ' ');
        for (std::size_t c = 0; c < columns.size(); ++c) line += "   " + pad_left(columns[c][row], widths[c]);
        out += line + '\n';
    }
    return out;
}

void describe_system(const solution_analysis& r, std::string& out) {
    if (r.equations == 0) return;
    out += "Система в работе — левый верхний угол сетки: уравнений " + std::to_string(r.equations) + " (строки " +
           number_range(1, r.equations) + "), неизвестных " + std::to_string(r.unknowns);
    // Unknowns can be 0 while equations are not, when the non-zero fields are all in Y; the range
    // to unknowns - 1 would then wrap.
    out += r.unknowns ? " (" + unknown_range(0, r.unknowns - 1) + ").\n" : ".\n";
    const bool rows_left = r.equations < n_all;
    const bool columns_left = r.unknowns < n_all;
    if (rows_left || columns_left) {
        // Row and column numbers count from 1 and unknown indices from 0. With 3 equations in a
        // grid of 16, the unused rows are 4 to 16, while the unused unknowns start at index
        // r.unknowns.
        out += "Не используются, в их полях нули: ";
        if (rows_left) out += "строки " + number_range(r.equations + 1, n_all);
        if (rows_left && columns_left) out += " и ";
        if (columns_left) out += "столбцы " + number_range(r.unknowns + 1, n_all);
        out += ".";
        if (columns_left)
            out += " Неизвестные " + unknown_range(r.unknowns, n_all - 1) +
                   " в систему не входят: они не свободные, решение просто показывает их равными 0.";
        out += '\n';
    }
    if (r.zero_columns.size() == 1)
        out += "Столбец неизвестной " + unknown_names(r.zero_columns) +
               " весь из нулей: она не входит ни в одно уравнение и может быть любой.\n";
    else if (r.zero_columns.size() > 1)
        out += "Столбцы неизвестных " + unknown_names(r.zero_columns) +
               " все из нулей: эти неизвестные не входят ни в одно уравнение и могут быть любыми.\n";
    out += '\n';
}

void describe_kind(const solution_analysis& r, const TFormatSettings& settings, std::string& out) {
    switch (r.answer) {
    case answer_kind::empty:
        // Both cases have no unknowns in use. With equations present, some Y is non-zero, yet the
        // solve accepted it as within the tolerance, so the text must not claim that all fields
        // are zero.
        if (r.equations == 0)
            out += "Все поля A и Y равны нулю: уравнений нет, и " + std::string(any_x_solves) + "; показан X = 0.\n";
        else
            out += "Все поля A равны нулю, а значения Y не больше допуска: по допуску это уравнения 0 = 0, и " +
                   std::string(any_x_solves) + "; показан X = 0.\n";
        break;
    case answer_kind::unique:
        out += "Решение единственное: ранг A равен " + std::to_string(r.rank) + ", числу неизвестных.\n";
        break;
    case answer_kind::infinite: {
        out += "Решений бесконечно много: система совместна, ранг A равен " + std::to_string(r.rank) +
               ", а неизвестных " + std::to_string(r.unknowns) + ".\n";
        const std::size_t k = r.free_unknowns.size();
        if (k == 1)
            out += "Свободная неизвестная: " + unknown_names(r.free_unknowns) +
                   "; показанное решение X0 берёт её равной 0.\n";
        else
            out += "Свободные неизвестные: " + unknown_names(r.free_unknowns) +
                   "; показанное решение X0 берёт их равными 0.\n";
        // The sizes differ when back substitution overflowed, since the analysis then clears both
        // basis lists. X0 is still valid, so the free unknowns above are reported either way.
        if (r.null_space_kept.size() == k) {
            std::string sum = "X = X0";
            std::string ts;
            std::string vs;
            // For k = 2 this builds "X = X0 + t1·v1 + t2·v2", "t1, t2" and "v1, v2"; the numbering
            // matches the heads in solution_table.
            for (std::size_t i = 1; i <= k; ++i) {
                sum += " + t" + std::to_string(i) + "·v" + std::to_string(i);
                ts += (i > 1 ? ", t" : "t") + std::to_string(i);
                vs += (i > 1 ? ", v" : "v") + std::to_string(i);
            }
            if (k == 1)
                out += "Все решения: " + sum + ", где t1 — любое число, а v1 — решение A·v = 0:\n";
            else
                out += "Все решения: " + sum + ", где " + ts + " — любые числа, а " + vs +
                       " — базис решений A·v = 0:\n";
            out += solution_table(r, settings);
        } else {
            out += "Базис решений A·v = 0 не вычислен: переполнение.\n";
        }
        break;
    }
    case answer_kind::none:
        // The augmented rank is the rank plus 1 here, because the analysis sets it so for an
        // inconsistent system. The c quoted is the largest magnitude left in Y.
        out += "Решений нет: ранг A равен " + std::to_string(r.rank) + ", а ранг [A | Y] равен " +
               std::to_string(r.augmented_rank) + ". После исключения осталось уравнение 0 = c, где |c| = " +
               short_number(r.largest_right_left, settings) + " больше допуска.\n";
        break;
    }
    out += '\n';
}

void describe_tolerance(const solution_analysis& r, const TFormatSettings& settings, std::string& out) {
    const std::string tolerance = tolerance_text(settings);
    out += "Допуск ранга: " + tolerance +
           ", абсолютный: модули сравниваются с ним как есть, без поправки на величину коэффициентов.\n";
    // No pivot at all means that no step found one. Without unknowns there are no coefficients to
    // speak of, so nothing is said.
    if (r.smallest_pivot)
        out += "Наименьший по модулю ведущий элемент исключения: " + short_number(*r.smallest_pivot, settings) + ".\n";
    else if (r.unknowns > 0)
        out += "Ведущих элементов нет: ни один коэффициент A не достигает допуска.\n";
    // The analysis sets stopped only if the rank is below the unknowns or the equations in use, so
    // an elimination that used up the whole block adds nothing here.
    if (r.stopped) {
        out += "Исключение остановилось, найдя ведущих элементов: " + std::to_string(r.rank) +
               "; наибольший модуль, оставшийся в A, — " + short_number(r.largest_left, settings);
        // Exact zeros come first: singular_by_tolerance is false for them, so they would otherwise
        // be described as rounding noise. The flag compares what is left with 16 x unknowns x
        // DBL_EPSILON x the largest |A|; for 2 unknowns and a largest |A| of 1 that is about
        // 7.1e-15, and anything left above it is put down to the tolerance.
        if (r.largest_left == 0.0)
            out += ": все оставшиеся коэффициенты равны нулю, допуск здесь ничего не решал.\n";
        else if (r.singular_by_tolerance)
            out += ". Он меньше допуска " + tolerance +
                   ", но намного больше ошибок округления: вырожденной систему сделал допуск, а не математика. "
                   "С точными данными ранг мог бы быть больше.\n";
        else
            out += ". Он меньше допуска " + tolerance +
                   " и на уровне ошибок округления: уравнения зависимы, если данные точны.\n";
        // Restricted to solved systems, because with no solution the values left in Y exceed the
        // tolerance and describe_kind has already reported them.
        if (r.what == solution_analysis::status::solved && r.largest_right_left > 0.0)
            out += "Оставшиеся значения Y, по модулю до " + short_number(r.largest_right_left, settings) +
                   ", не больше допуска и приняты за нули.\n";
    }
}

void describe_trust(const solution_analysis& r, const TFormatSettings& settings, std::string& out) {
    // The other kinds have no X whose accuracy could be discussed: either no unknown is in use or
    // there is no solution.
    if (r.answer != answer_kind::unique && r.answer != answer_kind::infinite) return;
    const std::string not_computed = "не вычислена: переполнение";
    out += "\nНасколько доверять X:\n";
    // The residual and the backward error are tested separately: the analysis stores the residual
    // before it computes the scale, so an overflow there leaves the first present and the second
    // empty.
    out += "Невязка max|A·X − Y| по уравнениям " + number_range(1, r.equations) + ": " +
           (r.residual ? short_number(*r.residual, settings) : not_computed) +
           " (по X, каким его хранит решение, в 64-битной мантиссе).\n";
    out += "Нормы здесь по максимуму, ‖·‖∞: у столбца — наибольший модуль, у матрицы — наибольшая по строкам "
           "сумма модулей.\n";
    out += "Обратная погрешность ‖A·X − Y‖∞ / (‖A‖∞·‖X‖∞ + ‖Y‖∞): " +
           (r.backward_error ? short_number(*r.backward_error, settings) : not_computed) + ".\n";
    // The order of these exits matters. The analysis computes a condition number only for a unique
    // answer with a square block, so an absent one means overflow only after the infinite and
    // non-square cases are gone. A unique answer has rank equal to the unknowns, so a non-square
    // block here must have more equations.
    if (r.answer == answer_kind::infinite) {
        out += "Число обусловленности не определено: матрица A вырождена.\n";
        return;
    }
    if (r.equations != r.unknowns) {
        out += "Число обусловленности не вычисляется: уравнений больше, чем неизвестных.\n";
        return;
    }
    if (!r.condition_number) {
        out += "Число обусловленности κ∞(A) не вычислено: переполнение.\n";
        return;
    }
    const double kappa = *r.condition_number;
    out += "Число обусловленности κ∞(A) = ‖A‖∞·‖A⁻¹‖∞: " + short_number(kappa, settings) + ".\n";
    // Set together with the condition number, so it is present once the test above has passed.
    const double lost = *r.digits_lost;
    // The bounds fit the rounding in the last branch: from 1.0 up to just below 15.5, lround gives
    // 1 to 15, so both counts in the sentence stay at least 1. A condition number of 3e5 has log10
    // of about 5.48, which reads as 5 digits lost and 11 left.
    if (lost < 1.0) {
        out += "Округление самих данных (около 16 значащих цифр) почти не сказывается на X: "
               "теряется меньше одной значащей цифры.\n";
    } else if (lost >= 15.5) {
        out += "Округление самих данных (около 16 значащих цифр) может не оставить в X ни одной верной "
               "значащей цифры.\n";
    } else {
        const long digits = std::lround(lost);
        out += "Округление самих данных (около 16 значащих цифр) может сделать неверными последние значащие "
               "цифры X: около " +
               std::to_string(digits) + " из 16; верными остаются около " + std::to_string(16 - digits) + ".\n";
    }
}

std::string run_text(const solution_analysis& r, const TFormatSettings& settings) {
    // Must come before the sections: after an error the analysis returns without ranks, pivots or
    // X, and their defaults would read as an empty system.
    if (r.what == solution_analysis::status::error)
        return solve_error_line(r.error_text, r.failing_field, r.out_of_memory) + "\n";
    std::string out;
    describe_system(r, out);
    describe_kind(r, settings, out);
    describe_tolerance(r, settings, out);
    // Starts with its own line break, since describe_tolerance, unlike the two sections before it,
    // ends without a blank line.
    describe_trust(r, settings, out);
    return out;
}

}  // namespace

// The exact section is added after an error too, because the exact answer can exist when the
// 64-bit arithmetic failed.
std::string solution_report_text(const solution_analysis& analysis, const TFormatSettings& settings) {
    return run_text(analysis, settings) + exact_report_text(analysis, settings);
}

// The outcome and the trace must come from the same run, and the settings must be those its fields
// were read with, as the analysis combines all three.
solution_report make_solution_report(const solve_outcome& outcome, const solve_trace& trace,
                                     const TFormatSettings& settings) {
    solution_report report{analyse_solution(outcome, trace, settings), {}, {}};
    // x stays at its default texts unless the solve succeeded.
    if (report.what == solution_analysis::status::solved) report.x = shown_x(report, settings);
    report.text = solution_report_text(report, settings);
    return report;
}

// Solves once and passes that run on, so the report and its figures describe the same elimination.
solution_report make_solution_report(const field_texts& fields, const TFormatSettings& settings) {
    solve_trace trace;
    const solve_outcome outcome = solve_quietly(fields, settings, &trace);
    return make_solution_report(outcome, trace, settings);
}
