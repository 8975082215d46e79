#include "window_texts.h"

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
