/*
 * Joins fixed or given texts into new strings, keeping no state.
 */
#include "window_texts.h"

std::string button1_caption() {
    const std::string sentence(button1_sentence);
    return sentence + std::string(43, ' ') + sentence + std::string(60, ' ') + sentence;
}

std::string solution_text(const std::array<std::string, matrix_order>& x) {
    std::string column;
    // The last text gets a line feed too.
    for (const std::string& text : x) column.append(text).push_back('\n');
    return column;
}
