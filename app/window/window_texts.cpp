/*
 * Joins fixed wording with the grid's order, a field's name or the X texts into new strings,
 * keeping no state between calls.
 */
#include "window/window_texts.h"

#include "system/system_order.h"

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

// Each text gets a line feed, the last one too, so an empty text still takes its row's line: "1",
// "", "2" begin the result as "1\n\n2\n".
std::string solution_text(const std::array<std::string, matrix_order>& x) {
    std::string column;
    for (const std::string& text : x) column.append(text).push_back('\n');
    return column;
}

std::string sizes_not_offered_text(const system_field_texts& texts, const TFormatSettings& settings) {
    const std::optional<std::size_t> field = field_needing_order(texts, settings);
    if (!field) return {};
    // The size and the field's name are both derived from this one place, so the message speaks of
    // a single field.
    const grid_place at = field_place(*field);
    return "Размеры меньше " + std::to_string(order_holding(at)) + " скрыли бы поле " +
           grid_field_name(at.row, at.column) + ", а в нём не ноль.";
}
