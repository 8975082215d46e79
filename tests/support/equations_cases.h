/*
 * Supplies a table of equation texts paired with the result expected of a reader: coefficient rows
 * and unknown names for a well-formed system, or one message for a malformed one. A case fills
 * either the rows or the error and leaves the other empty, so an empty error marks a text that
 * must be accepted. The struct only carries data; the function builds the table anew on each call
 * and appends one case whose text is generated by a loop.
 */
#pragma once

#include <string>
#include <vector>

// Systems typed as equations, well-formed and malformed, and what the reader makes of them
// (',' as the separator): every front end that reads equations is held to this table.
struct equations_case {
    std::string name;
    // Equations are separated by line feeds. Both "−" and "-" occur as minus and both "·" and "*"
    // as times, and the expected rows treat each pair alike.
    std::string text;
    // Well-formed: the A and Y texts of the system's rows, "a;b;…;y" each (fields beyond
    // them "0"), and the letters by column ("" for numbered unknowns).
    std::vector<std::string> rows;
    // The letters stand in column order, not in order of appearance: "t + z + y + x" gives "xyzt",
    // while a, b and c come alphabetically. Capitals are folded to small letters.
    std::string names;
    // Malformed: the message, naming the line and the column.
    std::string error;
};

inline std::vector<equations_case> equations_cases() {
    // Rows hold the collected form, unknowns on the left and constants on the right: "2x + 3 = y -
    // 1" becomes 2x - y = -4, hence "2;-1;-4". Columns in messages start at 1 and count
    // characters, not bytes: in "2· = 1" the "=" is character 4 although "·" takes two bytes in
    // UTF-8. An error at the end of a line points one past its last character.
    std::vector<equations_case> cases = {
        {"textbook_3_by_3", "2x + y − z = 8\n−3x − y + 2z = −11\n−2x + y + 2z = −3\n",
         {"2;1;-1;8", "-3;-1;2;-11", "-2;1;2;-3"}, "xyz", ""},
        {"textbook_fractions", "1/2x + 1/3y = 1\nx − y = 1\n", {"1/2;1/3;1", "1;-1;1"}, "xy", ""},
        {"terms_on_both_sides", "2x + 3 = y - 1\n", {"2;-1;-4"}, "xy", ""},
        {"repeated_unknown", "x + 2y + x = 4\ny - 3y = 1\n", {"2;2;4", "0;-2;1"}, "xy", ""},
        {"lone_x_and_minus_y", "x - y = 0\n-y = 2\n", {"1;-1;0", "0;-1;2"}, "xy", ""},
        {"constants_on_the_left", "3 + x - 1 = 5\n", {"1;3"}, "x", ""},
        {"numbered_unknowns", "x1 - 3x2 = 0\nX[3] + X1 = 1\n", {"1;-3;0;0", "1;0;1;1"}, "", ""},
        {"numbered_take_their_column", "x4 = 2\n", {"0;0;0;1;2"}, "", ""},
        {"letters_beyond_the_textbook_alphabetical", "3/2·a + b = 1\nc - a = 0\n", {"3/2;1;0;1", "-1;0;1;0"}, "abc", ""},
        {"textbook_order", "t + z + y + x = 1\n", {"1;1;1;1;1"}, "xyzt", ""},
        {"a_letter_is_an_unknown", "3e = 6\n", {"3;6"}, "e", ""},
        {"times_signs_and_decimals", "2·x + 1,5*y = 0,25\n", {"2;1,5;0,25"}, "xy", ""},
        {"capital_letters_are_the_same", "X + x = 2\n", {"2;2"}, "x", ""},
        {"blank_lines_are_no_equations", "\nx = 1\n  \ny = 2\n", {"1;0;1", "0;1;2"}, "xy", ""},
        {"sixteen_unknowns", "a+b+c+d+e+f+g+h+i+j+k+l+m+n+o+p=1\n", {"1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1"},
         "abcdefghijklmnop", ""},
        {"seventeenth_unknown", "a+b+c+d+e+f+g+h+i+j+k+l+m+n+o+p+q=1\n", {}, "",
         "строка 1, знак 33: 17-я неизвестная: их не больше 16"},
        {"unknown_numbered_17", "x1 + x17 = 1\n", {}, "", "строка 1, знак 6: номер неизвестной — от 1 до 16"},
        {"letters_and_numbers_mixed", "x + y = 1\nx1 = 2\n", {}, "",
         "строка 2, знак 1: неизвестные уже названы буквами, а здесь номер (x1 … x16)"},
        {"numbers_and_letters_mixed", "x1 + y = 1\n", {}, "",
         "строка 1, знак 6: неизвестные уже названы номерами (x1 … x16), а здесь буква"},
        {"no_equals", "x + y\n", {}, "", "строка 1, знак 6: ожидался знак «=»"},
        {"two_equals", "x = 1 = 2\n", {}, "", "строка 1, знак 7: второй знак «=»: в уравнении он один"},
        {"nothing_after_a_sign", "x = 1\n2x + y = 3 -\n", {}, "", "строка 2, знак 13: ожидалось число или неизвестная"},
        {"nothing_before_equals", "= 5\n", {}, "", "строка 1, знак 1: ожидалось число или неизвестная"},
        {"empty_right_side", "x + y =\n", {}, "", "строка 1, знак 8: ожидалось число или неизвестная"},
        {"two_signs", "x + -y = 1\n", {}, "", "строка 1, знак 5: ожидалось число или неизвестная"},
        {"a_product_of_letters", "2xy = 1\n", {}, "", "строка 1, знак 3: ожидался знак «+», «-» или «=»"},
        {"times_without_an_unknown", "2· = 1\n", {}, "", "строка 1, знак 4: ожидалась неизвестная"},
        {"a_zero_denominator", "1/0x = 1\n", {}, "", "строка 1, знак 1: «1/0» — не число и не дробь"},
        {"no_exponents", "1e3 = x\n", {}, "", "строка 1, знак 3: ожидался знак «+», «-» или «=»"},
        {"nothing_at_all", "\n \n", {}, "", "строка 1, знак 1: ожидалось уравнение"},
    };
    std::string seventeen;
    // The equations are all the same, so the case also holds that repeated equations count towards
    // the limit of 16.
    for (int i = 0; i < 17; ++i) seventeen += "x = 1\n";
    // This message names only the line, since the whole equation is one too many.
    cases.push_back({"seventeenth_equation", seventeen, {}, "", "строка 17: больше 16 уравнений"});
    return cases;
}
