#include "window/window_texts.h"

std::string button1_caption() {
    const std::string sentence(button1_sentence);
    return sentence + std::string(43, ' ') + sentence + std::string(60, ' ') + sentence;
}

bool button1_shows_caption(std::size_t order, bool phone) {
    return order == matrix_order && !phone;
}

std::string page_description() {
    const std::string order = std::to_string(matrix_order);
    return "Решение системы линейных уравнений AX=Y до " + order + " x " + order +
           ": в браузере, на компьютере и на телефоне, без установки";
}

std::string solution_text(const std::array<std::string, matrix_order>& x) {
    std::string column;
    for (const std::string& text : x) column.append(text).push_back('\n');
    return column;
}
