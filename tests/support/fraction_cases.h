#pragma once

#include <string>
#include <vector>

// Systems with fractions in their fields, as a file holds them (',' as the separator), and
// what every front end shows for them with the fractions choice on and off. Off, a "/" text
// is a text like any other and the solve refuses it as ever.
struct fraction_case {
    std::string name;
    std::string system;
    // On: the first result lines (the 64-bit X of the quotients) and the exact X's, or the
    // error that ends the solve ("A[1][1]: …" as the terminal prefixes it).
    std::string x;
    std::string exact;
    std::string error;
    // Off: the error of the first field with a "/".
    std::string off_error;
};

inline std::string fraction_refusal(const std::string& text) {
    return "'" + text + "' — не число и не дробь: в поле может стоять число или дробь вида 1/3, -2/5, 1,5/4 "
           "(числитель, «/» и знаменатель без знака, не равный нулю, без пробелов)";
}

inline std::string float_refusal(const std::string& text) {
    return "'" + text + "' is not a valid floating point value.";
}

inline std::vector<fraction_case> fraction_cases() {
    std::vector<fraction_case> cases = {
        // ½x + ⅓y = 1, x − y = 1.
        {"textbook", "1/2;1/3;1\n1;-1;1\n", "1,60000000\n0,60000000\n", "8/5\n3/5\n", "", "A[1][1]: " + float_refusal("1/2")},
        {"third_in_y", "3;1/3\n", "0,11111111\n", "1/9\n", "", "Y[1]: " + float_refusal("1/3")},
        {"lowest_terms", "2/4;6/8\n", "1,50000000\n", "3/2\n", "", "A[1][1]: " + float_refusal("2/4")},
        {"negative_numerator", "-2/5;1\n", "-2,50000000\n", "-5/2\n", "", "A[1][1]: " + float_refusal("-2/5")},
        {"decimal_numerator", "1,5/4;3/8\n", "1,00000000\n", "1\n", "", "A[1][1]: " + float_refusal("1,5/4")},
        {"exponent_in_a_part", "1e3/7;1\n", "0,00700000\n", "7/1000\n", "", "A[1][1]: " + float_refusal("1e3/7")},
        {"beside_plain_numbers", "1;1;2\n0,5;-1/4;1/2\n", "1,33333333\n0,66666667\n", "4/3\n2/3\n", "",
         "A[2][2]: " + float_refusal("-1/4")},
        {"denominator_below_the_double_range", "1/1e-400;1\n", "", "", "A[1][1]: Floating point division by zero.",
         "A[1][1]: " + float_refusal("1/1e-400")},
    };
    const struct {
        const char* name;
        const char* text;
    } refused[] = {{"negative_denominator", "1/-2"}, {"both_negative", "-1/-2"}, {"blanks", " 1 / 2"},
                   {"two_bars", "1/2/3"},          {"zero_denominator", "1/0"}, {"no_denominator", "1/"},
                   {"no_numerator", "/2"}};
    for (const auto& r : refused)
        cases.push_back({r.name, std::string("1;") + r.text + "\n", "", "", "Y[1]: " + fraction_refusal(r.text),
                         "Y[1]: " + float_refusal(r.text)});
    return cases;
}
