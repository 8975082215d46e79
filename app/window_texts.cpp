#include "window_texts.h"

#include "solve_command.h"

namespace {

std::string two_digits(std::size_t n) {
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

std::string button1_caption() {
    const std::string sentence = "Введите матрицу A,  столбец Y и нажмите эту кнопку";
    return sentence + std::string(43, ' ') + sentence + std::string(60, ' ') + sentence;
}

std::string result_field_name(std::size_t row) {
    return "X[" + std::to_string(row + 1) + "]";
}

std::string solution_text(const std::array<std::string, 16>& x) {
    std::string column;
    for (const std::string& text : x) column.append(text).push_back('\n');
    return column;
}

std::string field_object_name(std::size_t index) {
    constexpr std::size_t a_fields = matrix_order * matrix_order;
    if (index < a_fields) return "a" + two_digits(index / matrix_order + 1) + two_digits(index % matrix_order + 1);
    return "y" + two_digits(index - a_fields + 1);
}

std::string result_object_name(std::size_t row) {
    return "x" + two_digits(row + 1);
}
