#include "answer/exact_report.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "answer/decimal_digits.h"
#include "answer/exact_text.h"
#include "answer/solution_report.h"
#include "grid.h"

namespace {

using kind = exact_answer::kind;

kind kind_of(solution_report::kind k) {
    switch (k) {
    case solution_report::kind::empty:
        return kind::empty;
    case solution_report::kind::unique:
        return kind::unique;
    case solution_report::kind::infinite:
        return kind::infinite;
    case solution_report::kind::none:
        break;
    }
    return kind::none;
}

std::string name(std::size_t unknown) { return result_field_name(unknown); }

std::string names(const std::vector<std::size_t>& unknowns) {
    std::string out;
    for (std::size_t i = 0; i < unknowns.size(); ++i) out += (i ? ", " : "") + name(unknowns[i]);
    return out;
}

big_integer power_of_ten(long exponent) { return boost::multiprecision::pow(big_integer(10), static_cast<unsigned>(exponent)); }

// Whether |value| >= 10^e.
bool at_least_power(const exact_fraction& value, long e) {
    const big_integer n = abs(value.numerator);
    if (e >= 0) return n >= value.denominator * power_of_ten(e);
    return n * power_of_ten(-e) >= value.denominator;
}

// A non-zero exact value in the report's figures: three significant digits, rounded half
// up, worked out exactly (an error may lie far below the doubles' range).
std::string short_exact(const exact_fraction& value, const TFormatSettings& settings) {
    if (value.numerator == 0) return "0";
    const long bits = static_cast<long>(msb(abs(value.numerator))) - static_cast<long>(msb(value.denominator));
    long e = bits * 30103 / 100000;  // log10(2), near enough: corrected below
    while (!at_least_power(value, e)) --e;
    while (at_least_power(value, e + 1)) ++e;
    // round(|value| x 10^(2 - e)): 100 to 1000.
    big_integer n = abs(value.numerator) * 2;
    big_integer d = value.denominator * 2;
    if (2 - e >= 0) n *= power_of_ten(2 - e); else d *= power_of_ten(e - 2);
    big_integer t = (n + d / 2) / d;
    if (t >= 1000) {
        t /= 10;
        ++e;
    }
    return short_figure(value.numerator < 0, decimal_text(t), static_cast<int>(e), settings);
}

exact_fraction difference(const exact_fraction& a, const exact_fraction& b) {
    return reduced_fraction(a.numerator * b.denominator - b.numerator * a.denominator, a.denominator * b.denominator);
}

bool less(const exact_fraction& a, const exact_fraction& b) {
    return a.numerator * b.denominator < b.numerator * a.denominator;
}

// The most k (0 to 8) with |error| <= 1/2 x 10^-k.
std::size_t decimals_right(const exact_fraction& error) {
    std::size_t k = shown_decimals + 1;
    while (k-- > 0)
        if (abs(error.numerator) * 2 * power_of_ten(static_cast<long>(k)) <= error.denominator) return k;
    return 0;
}

struct largest_error {
    exact_fraction error;
    std::size_t unknown = 0;

    // Shown texts against exact values, unknown by unknown; a missing value is 0.
    void take(const std::vector<std::string>& shown, const std::vector<exact_fraction>& exact, std::size_t count,
              const TFormatSettings& settings) {
        for (std::size_t j = 0; j < count; ++j) {
            const exact_fraction s = j < shown.size() ? exact_value(shown[j], settings) : exact_fraction{0, 1};
            const exact_fraction x = j < exact.size() ? exact[j] : exact_fraction{0, 1};
            exact_fraction e = difference(s, x);
            e.numerator = abs(e.numerator);
            if (less(error, e)) {
                error = std::move(e);
                unknown = j;
            }
        }
    }
};

std::string kind_phrase(kind k, std::size_t rank, std::size_t augmented_rank, std::size_t unknowns) {
    switch (k) {
    case kind::empty:
        return "уравнений нет, любой X — решение";
    case kind::unique:
        return "решение единственное (ранг A равен " + std::to_string(rank) + ")";
    case kind::infinite:
        return "решений бесконечно много (ранг A равен " + std::to_string(rank) + " при " + std::to_string(unknowns) +
               " неизвестных)";
    case kind::none:
        break;
    }
    return "решений нет (ранг A равен " + std::to_string(rank) + ", ранг [A | Y] — " + std::to_string(augmented_rank) + ")";
}

std::string value_lines(const std::vector<exact_fraction>& values, std::size_t count, const TFormatSettings& settings) {
    std::string out;
    for (std::size_t j = 0; j < count; ++j) out += name(j) + " = " + fraction_with_decimal(values[j], settings) + "\n";
    return out;
}

void describe_answer(const exact_answer& e, const solution_report& r, const TFormatSettings& settings, std::string& out) {
    if (e.equations != r.equations || e.unknowns != r.unknowns)
        out += "Точно в работе уравнений " + std::to_string(e.equations) + " и неизвестных " + std::to_string(e.unknowns) +
               ": числа, которые в 64 битах стали нулями, точно не нули.\n";
    switch (e.answer) {
    case kind::empty:
        out += "Все поля равны нулю: уравнений нет, и любой X — решение; X = 0.\n";
        return;
    case kind::unique:
        out += "Решение единственное: ранг A равен " + std::to_string(e.rank) + ", числу неизвестных.\n";
        out += value_lines(e.x, e.unknowns, settings);
        return;
    case kind::infinite: {
        out += "Решений бесконечно много: ранг A равен " + std::to_string(e.rank) + ", а неизвестных " +
               std::to_string(e.unknowns) +
               (e.free_unknowns.size() == 1 ? ". Свободная неизвестная: " + names(e.free_unknowns) +
                                                  "; в частном решении X0 она равна 0, и все решения — X0 плюс "
                                                  "любое кратное вектора v1, решения A·v = 0.\n"
                                            : ". Свободные неизвестные: " + names(e.free_unknowns) +
                                                  "; в частном решении X0 они равны 0, и все решения — X0 плюс "
                                                  "любое сочетание векторов базиса решений A·v = 0.\n");
        out += "X0:\n" + value_lines(e.x, e.unknowns, settings);
        for (std::size_t k = 0; k < e.null_space.size(); ++k)
            out += "v" + std::to_string(k + 1) + " (" + name(e.free_unknowns[k]) + " = 1):\n" +
                   value_lines(e.null_space[k], e.unknowns, settings);
        return;
    }
    case kind::none:
        out += "Решений нет: ранг A равен " + std::to_string(e.rank) + ", а ранг [A | Y] — " +
               std::to_string(e.augmented_rank) + ". Исключение оставляет от уравнения " +
               std::to_string(e.inconsistent_equation + 1) + " равенство 0 = c, где c = " +
               fraction_with_decimal(e.residual, settings) + ": на столько оно расходится с тем, что дают остальные.\n";
        return;
    }
}

exact_verdict judge(const solution_report& r, const exact_answer& e, const TFormatSettings& settings) {
    exact_verdict v;
    const kind k64 = kind_of(r.answer);
    v.kinds_agree = k64 == e.answer;
    v.ranks_agree = r.rank == e.rank && r.augmented_rank == e.augmented_rank;
    const bool both_solved = r.what == solution_report::status::solved && e.answer != kind::none;
    v.same_free_unknowns = both_solved && r.free_unknowns == e.free_unknowns;
    if (!v.kinds_agree) return v;
    if (e.answer == kind::unique || (e.answer == kind::infinite && v.same_free_unknowns && v.ranks_agree &&
                                     r.null_space_texts.size() == e.null_space.size())) {
        largest_error worst;
        worst.take(std::vector<std::string>(r.x.begin(), r.x.end()), e.x, matrix_order, settings);
        for (std::size_t k = 0; k < e.null_space.size(); ++k)
            worst.take(r.null_space_texts[k], e.null_space[k], std::max(r.unknowns, e.unknowns), settings);
        v.shown_decimals_right = decimals_right(worst.error);
        v.largest_error = std::move(worst.error);
        v.largest_error_unknown = worst.unknown;
        if (e.answer == kind::infinite) v.general_solution_matches = *v.shown_decimals_right == shown_decimals;
    }
    return v;
}

std::string error_sentence(const exact_verdict& v, const TFormatSettings& settings) {
    if (v.largest_error->numerator == 0) return "показанные значения равны точным";
    std::string out = "наибольшая ошибка показанного против точного — " + short_exact(*v.largest_error, settings) +
                      ", у " + name(*v.largest_error_unknown) + ": ";
    if (*v.shown_decimals_right == shown_decimals)
        out += "все 8 знаков после запятой верны";
    else
        out += "верны " + std::to_string(*v.shown_decimals_right) + " знаков после запятой из 8";
    return out;
}

void describe_verdict(const solution_report& r, const exact_answer& e, const exact_verdict& v,
                      const TFormatSettings& settings, std::string& out) {
    out += "\nСверка с 64-битным решением:\n";
    if (r.what == solution_report::status::error) {
        out += "64-битное решение прервано ошибкой, точный ответ её не знает.\n";
        return;
    }
    const kind k64 = kind_of(r.answer);
    if (v.kinds_agree && v.ranks_agree) {
        switch (e.answer) {
        case kind::empty:
            out += "Ответы совпадают.\n";
            return;
        case kind::none:
            out += "Ответы совпадают: решений нет, ранги те же.\n";
            return;
        case kind::unique:
            out += "Вид решения и ранг совпадают; " + error_sentence(v, settings) + ".\n";
            return;
        case kind::infinite:
            if (!v.same_free_unknowns) {
                out += "Вид решения и ранги совпадают, но свободные неизвестные 64-битного решения — " +
                       names(r.free_unknowns) + ", а точного — " + names(e.free_unknowns) +
                       ": их общие решения записаны по-разному, и X0 с базисом не сравнить.\n";
            } else if (!v.general_solution_matches) {
                out += "Вид решения, ранги и свободные неизвестные совпадают; базис 64-битного решения не вычислен, "
                       "его не сравнить.\n";
            } else {
                out += std::string("Вид решения, ранги и свободные неизвестные совпадают; 64-битное общее решение ") +
                       (*v.general_solution_matches ? "совпадает с точным" : "отличается от точного") + " (X0 и базис: " +
                       error_sentence(v, settings) + ").\n";
            }
            return;
        }
    }
    out += "Ответы различаются. 64-битное решение: " +
           kind_phrase(k64, r.rank, r.augmented_rank, r.unknowns) + "; точно: " +
           kind_phrase(e.answer, e.rank, e.augmented_rank, e.unknowns) + ".\n";
    const std::string tolerance = short_figure(false, "1", -7, settings);
    if (r.rank < e.rank) {
        out += "Почему: допуск " + tolerance + " абсолютный, и ведущие элементы меньше него 64-битное решение сочло "
               "нулями. Точно они не нули: вырожденной систему сделал допуск, а не математика.";
        if (e.answer == kind::unique) out += " Точное решение единственное, оно показано выше.";
        out += "\n";
    } else if (r.rank > e.rank) {
        out += "Почему: уравнения точно зависимы, но ошибки округления 64-битной арифметики оставили на месте точных "
               "нулей ведущие элементы больше допуска " + tolerance + ".\n";
    } else if (e.answer == kind::none) {
        out += "Почему: 64-битное решение сочло систему совместной в пределах допуска " + tolerance +
               ": оставшиеся значения Y не больше него и приняты за нули. Точно уравнение " +
               std::to_string(e.inconsistent_equation + 1) + " расходится с остальными на c = " +
               fraction_with_decimal(e.residual, settings) + ".\n";
    } else if (k64 == kind::none) {
        out += "Почему: после 64-битного исключения осталось уравнение 0 = c с |c| больше допуска " + tolerance +
               "; точно такого остатка нет, его дали ошибки округления.\n";
    }
}

std::string json_fraction(const exact_fraction& f) { return "\"" + fraction_text(f) + "\""; }

std::string json_fractions(const std::vector<exact_fraction>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + json_fraction(values[i]);
    return out + "]";
}

std::string_view json_kind(kind k) {
    switch (k) {
    case kind::empty:
        return "empty";
    case kind::unique:
        return "unique";
    case kind::infinite:
        return "infinite";
    case kind::none:
        break;
    }
    return "none";
}

template <class T, class Each>
std::string json_optional(const std::optional<T>& value, Each each) {
    return value ? each(*value) : "null";
}

}  // namespace

exact_report make_exact_report(const solution_report& r, exact_answer exact, const TFormatSettings& settings) {
    exact_report out;
    out.answer = std::move(exact);
    const exact_answer& e = out.answer;
    std::string& text = out.text;
    text = "\nТочный ответ — система как введена, в обыкновенных дробях:\n";
    if (e.what == exact_answer::status::too_large) {
        text += "Не вычислен: числа системы слишком длинные. Её размер — десятичные цифры, которые занимают её "
                "уравнения, приведённые к целым, все вместе — " +
                std::to_string(e.digits) + " при пределе " + std::to_string(exact_digit_budget) +
                ": дальше точный ответ считался бы слишком долго.\n";
        return out;
    }
    describe_answer(e, r, settings, text);
    out.verdict = judge(r, e, settings);
    describe_verdict(r, e, out.verdict, settings, text);
    return out;
}

std::string exact_report_json(const exact_report& x) {
    const exact_answer& e = x.answer;
    if (e.what == exact_answer::status::too_large)
        return "{\"status\":\"not_computed\",\"reason\":\"too_large\",\"digits\":" + std::to_string(e.digits) +
               ",\"digit_budget\":" + std::to_string(exact_digit_budget) + "}";
    const auto number = [](std::size_t n) { return std::to_string(n); };
    std::string out = "{\"status\":\"computed\",\"kind\":\"" + std::string(json_kind(e.answer)) + "\"";
    out += ",\"equations\":" + number(e.equations) + ",\"unknowns\":" + number(e.unknowns);
    out += ",\"rank\":" + number(e.rank) + ",\"augmented_rank\":" + number(e.augmented_rank);
    out += ",\"free_unknowns\":[";
    for (std::size_t i = 0; i < e.free_unknowns.size(); ++i) out += (i ? "," : "") + number(e.free_unknowns[i] + 1);
    out += "]";
    out += ",\"x\":" + (e.answer == kind::none ? std::string("null") : json_fractions(e.x));
    out += ",\"null_space\":[";
    for (std::size_t k = 0; k < e.null_space.size(); ++k) out += (k ? "," : "") + json_fractions(e.null_space[k]);
    out += "]";
    const bool none = e.answer == kind::none;
    out += ",\"inconsistent_equation\":" + (none ? number(e.inconsistent_equation + 1) : std::string("null"));
    out += ",\"residual\":" + (none ? json_fraction(e.residual) : std::string("null"));
    const exact_verdict& v = x.verdict;
    const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
    out += ",\"verdict\":{\"kinds_agree\":" + flag(v.kinds_agree) + ",\"ranks_agree\":" + flag(v.ranks_agree);
    out += ",\"same_free_unknowns\":" + flag(v.same_free_unknowns);
    out += ",\"shown_decimals_right\":" + json_optional(v.shown_decimals_right, number);
    out += ",\"largest_error\":" + json_optional(v.largest_error, json_fraction);
    out += ",\"largest_error_unknown\":" +
           json_optional(v.largest_error_unknown, [&](std::size_t j) { return number(j + 1); });
    out += ",\"general_solution_matches\":" + json_optional(v.general_solution_matches, flag);
    return out + "}}";
}

exact_x_text exact_x_of(const solution_report& report) {
    if (!report.exact) return {exact_x_text::kind::failed, report.error_text};
    const exact_answer& e = report.exact->answer;
    if (e.what == exact_answer::status::too_large)
        return {exact_x_text::kind::failed, "точный ответ не вычислен: числа слишком длинные (размер системы в "
                                            "цифрах — " + std::to_string(e.digits) + ", предел — " +
                                                std::to_string(exact_digit_budget) + ")"};
    if (e.answer == kind::none)
        return {exact_x_text::kind::no_solution, "Линейная система не имеет решения: точно ранг A равен " +
                                                     std::to_string(e.rank) + ", а ранг [A | Y] — " +
                                                     std::to_string(e.augmented_rank)};
    exact_x_text out;
    for (const exact_fraction& value : e.x) out.text += fraction_text(value) + "\n";
    return out;
}
