#include "answer/solution_report.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <string_view>
#include <utility>

#include "answer/decimal_digits.h"
#include "exceptions.h"
#include "floating_point.h"
#include "grid.h"
#include "solver.h"
#include "solver_trace.h"

namespace {

constexpr std::size_t n_all = matrix_order;

// A figure in the report's prose: three significant digits (short_figure's form).
std::string short_number(double value, const TFormatSettings& settings) {
    if (value == 0.0) return "0";
    if (!std::isfinite(value)) return value > 0 ? "INF" : (value < 0 ? "-INF" : "NAN");
    const decimal_digits d = scientific_digits(value, 3);
    return short_figure(value < 0, d.digits, d.exponent, settings);
}

// "1" or "1–5".
std::string span(std::size_t first, std::size_t last) {
    return first == last ? std::to_string(first) : std::to_string(first) + "–" + std::to_string(last);
}

std::string unknown_name(std::size_t index) { return result_field_name(index); }

std::string unknown_span(std::size_t first, std::size_t last) {
    return first == last ? unknown_name(first) : unknown_name(first) + " … " + unknown_name(last);
}

std::string name_list(const std::vector<std::size_t>& unknowns) {
    std::string out;
    for (std::size_t i = 0; i < unknowns.size(); ++i) out += (i ? ", " : "") + unknown_name(unknowns[i]);
    return out;
}

std::size_t display_width(std::string_view text) {
    std::size_t width = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
    return width;
}

std::string pad_left(const std::string& text, std::size_t width) {
    const std::size_t w = display_width(text);
    return w >= width ? text : std::string(width - w, ' ') + text;
}

// X0 and the basis side by side, one row an unknown in use.
std::string solution_table(const solution_report& r) {
    std::vector<std::vector<std::string>> columns;
    std::vector<std::string> heads{"X0"};
    columns.emplace_back(r.x.begin(), r.x.begin() + static_cast<std::ptrdiff_t>(r.unknowns));
    for (std::size_t k = 0; k < r.null_space_texts.size(); ++k) {
        heads.push_back("v" + std::to_string(k + 1));
        columns.push_back(r.null_space_texts[k]);
    }
    std::vector<std::size_t> widths;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        std::size_t w = display_width(heads[c]);
        for (const std::string& t : columns[c]) w = std::max(w, display_width(t));
        widths.push_back(w);
    }
    const std::size_t name_width = display_width(unknown_name(r.unknowns - 1));
    std::string out = std::string(name_width, ' ');
    for (std::size_t c = 0; c < columns.size(); ++c) out += "   " + pad_left(heads[c], widths[c]);
    out += '\n';
    for (std::size_t row = 0; row < r.unknowns; ++row) {
        std::string line = unknown_name(row);
        line += std::string(name_width - display_width(line), ' ');
        for (std::size_t c = 0; c < columns.size(); ++c) line += "   " + pad_left(columns[c][row], widths[c]);
        out += line + '\n';
    }
    return out;
}

void describe_system(const solution_report& r, std::string& out) {
    if (r.equations == 0) return;
    out += "Система в работе — левый верхний угол сетки: уравнений " + std::to_string(r.equations) + " (строки " +
           span(1, r.equations) + "), неизвестных " + std::to_string(r.unknowns);
    out += r.unknowns ? " (" + unknown_span(0, r.unknowns - 1) + ").\n" : ".\n";
    const bool rows_left = r.equations < n_all;
    const bool columns_left = r.unknowns < n_all;
    if (rows_left || columns_left) {
        out += "Не используются, в их полях нули: ";
        if (rows_left) out += "строки " + span(r.equations + 1, n_all);
        if (rows_left && columns_left) out += " и ";
        if (columns_left) out += "столбцы " + span(r.unknowns + 1, n_all);
        out += ".";
        if (columns_left)
            out += " Неизвестные " + unknown_span(r.unknowns, n_all - 1) +
                   " в систему не входят: они не свободные, решение просто показывает их равными 0.";
        out += '\n';
    }
    if (r.zero_columns.size() == 1)
        out += "Столбец неизвестной " + name_list(r.zero_columns) +
               " весь из нулей: она не входит ни в одно уравнение и может быть любой.\n";
    else if (r.zero_columns.size() > 1)
        out += "Столбцы неизвестных " + name_list(r.zero_columns) +
               " все из нулей: эти неизвестные не входят ни в одно уравнение и могут быть любыми.\n";
    out += '\n';
}

void describe_kind(const solution_report& r, const TFormatSettings& settings, std::string& out) {
    switch (r.answer) {
    case solution_report::kind::empty:
        if (r.equations == 0)
            out += "Все поля A и Y равны нулю: уравнений нет, и любой X — решение; показан X = 0.\n";
        else
            out += "Все поля A равны нулю, а значения Y не больше допуска: по допуску это уравнения 0 = 0, "
                   "и любой X — решение; показан X = 0.\n";
        break;
    case solution_report::kind::unique:
        out += "Решение единственное: ранг A равен " + std::to_string(r.rank) + ", числу неизвестных.\n";
        break;
    case solution_report::kind::infinite: {
        out += "Решений бесконечно много: система совместна, ранг A равен " + std::to_string(r.rank) +
               ", а неизвестных " + std::to_string(r.unknowns) + ".\n";
        const std::size_t k = r.free_unknowns.size();
        if (k == 1)
            out += "Свободная неизвестная: " + name_list(r.free_unknowns) +
                   "; показанное решение X0 берёт её равной 0.\n";
        else
            out += "Свободные неизвестные: " + name_list(r.free_unknowns) +
                   "; показанное решение X0 берёт их равными 0.\n";
        if (r.null_space_texts.size() == k) {
            std::string sum = "X = X0";
            std::string ts;
            std::string vs;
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
            out += solution_table(r);
        } else {
            out += "Базис решений A·v = 0 не вычислен: переполнение.\n";
        }
        break;
    }
    case solution_report::kind::none:
        out += "Решений нет: ранг A равен " + std::to_string(r.rank) + ", а ранг [A | Y] равен " +
               std::to_string(r.augmented_rank) + ". После исключения осталось уравнение 0 = c, где |c| = " +
               short_number(r.largest_right_left, settings) + " больше допуска.\n";
        break;
    }
    out += '\n';
}

void describe_tolerance(const solution_report& r, const TFormatSettings& settings, std::string& out) {
    const std::string tolerance = short_number(r.tolerance, settings);
    out += "Допуск ранга: " + tolerance +
           ", абсолютный: модули сравниваются с ним как есть, без поправки на величину коэффициентов.\n";
    if (r.smallest_pivot)
        out += "Наименьший по модулю ведущий элемент исключения: " + short_number(*r.smallest_pivot, settings) + ".\n";
    else if (r.unknowns > 0)
        out += "Ведущих элементов нет: ни один коэффициент A не достигает допуска.\n";
    if (r.stopped) {
        out += "Исключение остановилось, найдя ведущих элементов: " + std::to_string(r.rank) +
               "; наибольший модуль, оставшийся в A, — " + short_number(r.largest_left, settings);
        if (r.largest_left == 0.0)
            out += ": все оставшиеся коэффициенты равны нулю, допуск здесь ничего не решал.\n";
        else if (r.singular_by_tolerance)
            out += ". Он меньше допуска " + tolerance +
                   ", но намного больше ошибок округления: вырожденной систему сделал допуск, а не математика. "
                   "С точными данными ранг мог бы быть больше.\n";
        else
            out += ". Он меньше допуска " + tolerance +
                   " и на уровне ошибок округления: уравнения зависимы, если данные точны.\n";
        if (r.what == solution_report::status::solved && r.largest_right_left > 0.0)
            out += "Оставшиеся значения Y, по модулю до " + short_number(r.largest_right_left, settings) +
                   ", не больше допуска и приняты за нули.\n";
    }
}

void describe_trust(const solution_report& r, const TFormatSettings& settings, std::string& out) {
    if (r.answer != solution_report::kind::unique && r.answer != solution_report::kind::infinite) return;
    const std::string not_computed = "не вычислена: переполнение";
    out += "\nНасколько доверять X:\n";
    out += "Невязка max|A·X − Y| по уравнениям " + span(1, r.equations) + ": " +
           (r.residual ? short_number(*r.residual, settings) : not_computed) +
           " (по X, каким его хранит решение, в 64-битной мантиссе).\n";
    out += "Нормы здесь по максимуму, ‖·‖∞: у столбца — наибольший модуль, у матрицы — наибольшая по строкам "
           "сумма модулей.\n";
    out += "Обратная погрешность ‖A·X − Y‖∞ / (‖A‖∞·‖X‖∞ + ‖Y‖∞): " +
           (r.backward_error ? short_number(*r.backward_error, settings) : not_computed) + ".\n";
    if (r.answer == solution_report::kind::infinite) {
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
    const double lost = std::log10(kappa);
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

std::string report_text(const solution_report& r, const TFormatSettings& settings) {
    if (r.what == solution_report::status::error) {
        if (r.failing_field) {
            const grid_place place = field_place(*r.failing_field);
            return "Поле " + grid_field_name(place.row, place.column) + " не прочитано: " + r.error_text + "\n";
        }
        return "Решение прервано ошибкой: " + r.error_text + "\n";
    }
    std::string out;
    describe_system(r, out);
    describe_kind(r, settings, out);
    describe_tolerance(r, settings, out);
    describe_trust(r, settings, out);
    return out;
}

// Row pointers over a square of values, the shape the core's back substitution reads.
template <class Square>
auto rows_of(Square& values) {
    std::array<decltype(values[0].data()), n_all> rows;
    for (std::size_t i = 0; i < n_all; ++i) rows[i] = values[i].data();
    return rows;
}

double abs_sum(double s, double value) { return fp_mul_add(std::fabs(value), 1.0, s); }

// The largest sum of magnitudes in a row of the top-left rows x columns block: the
// maximum norm of a matrix, the one the report uses throughout.
template <class Value>
double largest_row_sum(std::size_t rows, std::size_t columns, Value value) {
    double norm = 0.0;
    for (std::size_t i = 0; i < rows; ++i) {
        double row_sum = 0.0;
        for (std::size_t j = 0; j < columns; ++j) row_sum = abs_sum(row_sum, value(i, j));
        norm = std::max(norm, row_sum);
    }
    return norm;
}

void trust_figures(solution_report& r, const solve_trace& t) {
    const std::size_t m = r.equations;
    const std::size_t n = r.unknowns;
    const auto a = [&t](std::size_t i, std::size_t j) { return t.a[i][j]; };
    try {
        double residual = 0.0;
        double norm_y = 0.0;
        for (std::size_t i = 0; i < m; ++i) {
            double s = 0.0;
            for (std::size_t j = 0; j < n; ++j) s = fp_mul_add(t.a[i][j], r.x_values[j], s);
            residual = std::max(residual, std::fabs(fp_sub(t.y[i], s)));
            norm_y = std::max(norm_y, std::fabs(t.y[i]));
        }
        const double norm_a = largest_row_sum(m, n, a);
        double norm_x = 0.0;
        for (std::size_t j = 0; j < n; ++j) norm_x = std::max(norm_x, std::fabs(r.x_values[j]));
        r.residual = residual;
        const double scale = fp_mul_add(norm_a, norm_x, norm_y);
        r.backward_error = scale == 0.0 ? 0.0 : fp_div(residual, scale);
    } catch (const Exception&) {
    }

    if (r.answer != solution_report::kind::unique || m != n) return;
    try {
        // The inverse's columns: the unit columns through the solve's own elimination and
        // back substitution; the working columns from rank on are none here (rank = n).
        const solver_trace& trace = t.solver;
        solve_trace::square right{};
        for (std::size_t c = 0; c < n; ++c) right[c][c] = 1.0;
        eliminate_right_sides(trace, rows_of(right).data(), static_cast<std::uint32_t>(n));
        solve_trace::square z{};
        back_substitute(rows_of(t.reduced).data(), n_all, trace.rank, rows_of(right).data(), rows_of(z).data(),
                        static_cast<std::uint32_t>(n));
        const double norm_inverse =
            largest_row_sum(n, n, [&](std::size_t i, std::size_t c) { return z[trace.column_order[i]][c]; });
        r.condition_number = fp_mul(largest_row_sum(n, n, a), norm_inverse);
    } catch (const Exception&) {
    }
}

// One basis vector of A v = 0 per free unknown: the right-hand side 0, that free unknown
// 1 and the others 0, through the solve's own back substitution.
void null_space(solution_report& r, const solve_trace& t, const TFormatSettings& settings) {
    const solver_trace& trace = t.solver;
    const std::size_t k = r.free_unknowns.size();
    const solve_trace::square right{};
    solve_trace::square z{};
    for (std::size_t f = 0; f < k; ++f) z[trace.column_order[r.free_unknowns[f]]][f] = 1.0;
    try {
        back_substitute(rows_of(t.reduced).data(), n_all, trace.rank, rows_of(right).data(), rows_of(z).data(),
                        static_cast<std::uint32_t>(k));
        for (std::size_t f = 0; f < k; ++f) {
            std::vector<double> v(r.unknowns);
            std::vector<std::string> texts(r.unknowns);
            for (std::size_t mm = 0; mm < r.unknowns; ++mm) {
                v[mm] = z[trace.column_order[mm]][f];
                texts[mm] = result_text(round_to_14_decimals(v[mm]), settings);
            }
            r.null_space.push_back(std::move(v));
            r.null_space_texts.push_back(std::move(texts));
        }
    } catch (const Exception&) {
        r.null_space.clear();
        r.null_space_texts.clear();
    }
}

// The system in use and the zero columns inside it, from A and Y as the solve read them.
void system_in_use(solution_report& r, const solve_trace& t) {
    for (std::size_t i = 0; i < n_all; ++i) {
        for (std::size_t j = 0; j < n_all; ++j)
            if (t.a[i][j] != 0.0) {
                r.equations = std::max(r.equations, i + 1);
                r.unknowns = std::max(r.unknowns, j + 1);
            }
        if (t.y[i] != 0.0) r.equations = std::max(r.equations, i + 1);
    }
    for (std::size_t j = 0; j < r.unknowns; ++j) {
        bool zero = true;
        for (std::size_t i = 0; i < r.equations && zero; ++i) zero = t.a[i][j] == 0.0;
        if (zero) r.zero_columns.push_back(j);
    }
}

// What the elimination decided about the rank, and whether the tolerance decided it.
void elimination_facts(solution_report& r, const solve_trace& t) {
    const solver_trace& trace = t.solver;
    r.rank = trace.rank;
    r.augmented_rank = trace.consistent ? trace.rank : trace.rank + 1;
    for (const double pivot : trace.pivots)
        r.smallest_pivot = r.smallest_pivot ? std::min(*r.smallest_pivot, std::fabs(pivot)) : std::fabs(pivot);
    r.stopped = trace.stopped && (r.rank < r.unknowns || r.rank < r.equations);
    r.largest_left = trace.largest_left;
    r.largest_right_left = trace.largest_right_left;
    double largest_a = 0.0;
    for (const auto& row : t.a)
        for (const double value : row) largest_a = std::max(largest_a, std::fabs(value));
    // What complete pivoting leaves behind from rounding alone is about the unknowns'
    // count times the unit roundoff times the largest |A|: each element left took one
    // rounded update per step and complete pivoting keeps growth small. The margin keeps
    // ordinary rounding noise, a few times that, from ever passing for data.
    constexpr double rounding_margin = 16.0;
    const double rounding_level =
        rounding_margin * static_cast<double>(std::max<std::size_t>(r.unknowns, 1)) * DBL_EPSILON * largest_a;
    r.singular_by_tolerance = r.stopped && r.largest_left > rounding_level;
}

// The report on the 64-bit run alone.
solution_report report_on_the_run(const solve_outcome& outcome, const solve_trace& trace,
                                  const TFormatSettings& settings) {
    solution_report r;
    if (trace.read) system_in_use(r, trace);
    switch (outcome.what) {
    case solve_outcome::kind::error:
        r.what = solution_report::status::error;
        r.error_text = outcome.text;
        if (outcome.failing_field < field_count) r.failing_field = outcome.failing_field;
        r.text = report_text(r, settings);
        return r;
    case solve_outcome::kind::failed:
        // Not a verdict on the system: an allocation failed, and its class said so.
        r.what = solution_report::status::error;
        r.error_text = outcome.text;
        r.text = r.error_text + "\n";
        return r;
    case solve_outcome::kind::message:
        elimination_facts(r, trace);
        r.what = solution_report::status::no_solution;
        r.answer = solution_report::kind::none;
        r.text = report_text(r, settings);
        return r;
    case solve_outcome::kind::solved:
        break;
    }

    elimination_facts(r, trace);
    r.x = outcome.x;
    r.x_values.assign(outcome.x_values.begin(), outcome.x_values.end());
    if (r.unknowns == 0) {
        r.answer = solution_report::kind::empty;
    } else if (r.rank == r.unknowns) {
        r.answer = solution_report::kind::unique;
    } else {
        r.answer = solution_report::kind::infinite;
        for (std::size_t m = 0; m < r.unknowns; ++m)
            if (trace.solver.column_order[m] >= trace.solver.rank) r.free_unknowns.push_back(m);
        null_space(r, trace, settings);
    }
    if (r.unknowns > 0) trust_figures(r, trace);
    r.text = report_text(r, settings);
    return r;
}

// The exact section, on the fields' exact values as the run read them; its free unknowns
// those of the 64-bit solve wherever the exact ranks allow.
void add_exact_report(solution_report& r, const solve_trace& trace, const TFormatSettings& settings) {
    std::vector<std::size_t> bound;
    for (std::size_t j = 0; j < r.unknowns; ++j)
        if (std::find(r.free_unknowns.begin(), r.free_unknowns.end(), j) == r.free_unknowns.end()) bound.push_back(j);
    r.exact = make_exact_report(r, solve_decimals_exactly(trace.decimals, bound), settings);
    r.text += r.exact->text;
}

}  // namespace

solution_report make_solution_report(const solve_outcome& outcome, const solve_trace& trace,
                                     const TFormatSettings& settings) {
    solution_report r = report_on_the_run(outcome, trace, settings);
    // Whenever every field was read, an error in the 64-bit arithmetic included; not after
    // a failed allocation, which is no verdict on anything.
    if (trace.read && outcome.what != solve_outcome::kind::failed) add_exact_report(r, trace, settings);
    return r;
}

solution_report make_solution_report(const field_texts& fields, const TFormatSettings& settings) {
    solve_trace trace;
    const solve_outcome outcome = solve_for_display(fields, settings, &trace);
    return make_solution_report(outcome, trace, settings);
}
