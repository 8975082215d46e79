/*
 * Builds the short Russian phrases a solution report is put together from: counted nouns, names
 * and ranges of unknowns, rounded figures and one-line outcomes of a solve. The functions keep no
 * state and can be called in any order. Nouns after a count get their ending from agreeing_form.
 * Both number formatters reduce a value to three digits and a power of ten for short_figure, so a
 * double and an exact fraction come out in one notation.
 */
#include "answer/answer_words.h"

#include <cmath>

#include "answer/decimal_digits.h"
#include "answer/exact_answer.h"
#include "answer/solve_command.h"
#include "grid.h"
#include "solver.h"

std::string_view agreeing_form(std::size_t n, const noun_forms& forms) {
    // The teens are tested before the last digit because they break its rule: 112 ends in 2 but
    // takes many, while 122 goes on to few.
    const std::size_t last_two = n % 100;
    if (last_two >= 11 && last_two <= 14) return forms.many;
    switch (n % 10) {
    case 1:
        return forms.one;
    case 2:
    case 3:
    case 4:
        return forms.few;
    default:
        return forms.many;
    }
}

std::string counted(std::size_t n, const noun_forms& forms) {
    return std::to_string(n) + " " + std::string(agreeing_form(n, forms));
}

std::string unknown_name(std::size_t index) { return result_field_name(index); }

std::string unknown_names(const std::vector<std::size_t>& unknowns) {
    std::string out;
    for (std::size_t i = 0; i < unknowns.size(); ++i) out += (i ? ", " : "") + unknown_name(unknowns[i]);
    return out;
}

std::string unknown_range(std::size_t first, std::size_t last) {
    return first == last ? unknown_name(first) : unknown_name(first) + " … " + unknown_name(last);
}

// Unlike unknown_range, which takes indices from 0, this prints its arguments as they stand, so a
// caller holding indices adds 1 first.
std::string number_range(std::size_t first, std::size_t last) {
    return first == last ? std::to_string(first) : std::to_string(first) + "–" + std::to_string(last);
}

std::string short_number(double value, const TFormatSettings& settings) {
    if (value == 0.0) return "0";
    // NaN fails both comparisons and so becomes NAN. Non-finite values must leave here, as
    // scientific_digits needs an exponent to parse.
    if (!std::isfinite(value)) return value > 0 ? "INF" : (value < 0 ? "-INF" : "NAN");
    const decimal_digits d = scientific_digits(value, 3);
    return short_figure(value < 0, d.digits, d.exponent, settings);
}

namespace {

// Whether |value| >= 10^e.
bool at_least_power(const exact_fraction& value, long e) {
    // Both sides are multiplied out, so the test is exact and divides nothing; it relies on a
    // positive denominator.
    const big_integer n = abs(value.numerator);
    if (e >= 0) return n >= value.denominator * power_of_ten(static_cast<std::size_t>(e));
    return n * power_of_ten(static_cast<std::size_t>(-e)) >= value.denominator;
}

}  // namespace

std::string short_exact(const exact_fraction& value, const TFormatSettings& settings) {
    if (value.numerator == 0) return "0";
    // The highest bit positions give log2 of |value| to within 1, a start close to the right
    // power; msb needs a positive number, hence the return for zero above. For 1/3 the difference
    // is -1, which truncates to e = 0, and the first loop lowers e to -1.
    const long bits = static_cast<long>(msb(abs(value.numerator))) - static_cast<long>(msb(value.denominator));
    long e = bits * 30103 / 100000;  // log10(2), near enough: corrected below
    while (!at_least_power(value, e)) --e;
    while (at_least_power(value, e + 1)) ++e;
    // round(|value| x 10^(2 - e)): 100 to 1000.
    big_integer n = abs(value.numerator) * 2;
    // Doubling both sides keeps d even, so d / 2 is exactly half. For 1/3 the scaled n = 2000 and
    // d = 6 give t = 2003 / 6 = 333.
    big_integer d = value.denominator * 2;
    if (2 - e >= 0) n *= power_of_ten(static_cast<std::size_t>(2 - e)); else d *= power_of_ten(static_cast<std::size_t>(e - 2));
    big_integer t = (n + d / 2) / d;
    // Rounding can reach a fourth digit: 9.996 gives t = 1000, which becomes 100 with e = 1 and
    // prints as 10.
    if (t >= 1000) {
        t /= 10;
        ++e;
    }
    return short_figure(value.numerator < 0, decimal_text(t), static_cast<int>(e), settings);
}

std::string tolerance_text(const TFormatSettings& settings) { return short_number(solve_tolerance, settings); }

std::string kind_phrase(answer_kind k, std::size_t rank, std::size_t augmented_rank, std::size_t unknowns) {
    switch (k) {
    case answer_kind::empty:
        return "уравнений нет, " + std::string(any_x_solves);
    case answer_kind::unique:
        return "решение единственное (ранг A равен " + std::to_string(rank) + ")";
    case answer_kind::infinite:
        return "решений бесконечно много (ранг A равен " + std::to_string(rank) + " при " +
               counted(unknowns, unknown_after_at_forms) + ")";
    case answer_kind::none:
        break;
    }
    return "решений нет (ранг A равен " + std::to_string(rank) + ", ранг [A | Y] — " + std::to_string(augmented_rank) + ")";
}

std::string decimals_right_phrase(std::size_t right) {
    if (right == shown_decimals) return "все " + counted(shown_decimals, sign_forms) + " после запятой верны";
    // The verb agrees too: a count that takes the form one needs the singular, and zero takes the
    // plural.
    return std::string(agreeing_form(right, sign_forms) == sign_forms.one ? "верен " : "верны ") +
           counted(right, sign_forms) + " после запятой из " + std::to_string(shown_decimals);
}

std::string solve_error_line(const std::string& error_text, std::optional<std::size_t> failing_field,
                             bool out_of_memory) {
    // Tested first, so a failed allocation keeps its own text even when a field index is set.
    if (out_of_memory) return error_text;
    if (failing_field) {
        const grid_place place = field_place(*failing_field);
        return "Поле " + grid_field_name(place.row, place.column) + " не прочитано: " + error_text;
    }
    return "Решение прервано ошибкой: " + error_text;
}

std::string exact_too_large_line(std::size_t digits) {
    return "точный ответ не вычислен: числа слишком длинные (размер системы в цифрах — " + std::to_string(digits) +
           ", предел — " + std::to_string(exact_digit_budget) + ")";
}

std::string exact_no_solution_line(std::size_t rank, std::size_t augmented_rank) {
    return std::string(no_solution_message) + ": точно ранг A равен " + std::to_string(rank) + ", а ранг [A | Y] — " +
           std::to_string(augmented_rank);
}

std::string failing_field_prefix(std::size_t failing_field) {
    // The bound is checked before the name is looked up, since an index from field_count on
    // belongs to no field.
    return failing_field < field_count ? field_short_name(failing_field) + ": " : "";
}

std::string free_unknowns_differ_line(const std::vector<std::size_t>& shown, const std::vector<std::size_t>& taught) {
    const auto free = [](const std::vector<std::size_t>& u) { return (u.size() == 1 ? "свободной " : "свободными ") + unknown_names(u); };
    return "Свободные неизвестные выбраны по-разному: показанный X и сведения о решении берут " + free(shown) +
           ", решение по шагам (столбцы слева направо) — " + free(taught) + "; оба описывают одни и те же решения.";
}
