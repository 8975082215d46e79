#pragma once

#include <string_view>
#include <vector>

// A system's text split as the reader must split it, written here apart from the reader so
// that a target can hold the reader to it.

// The text cut at each of the delimiters, empty pieces included.
inline std::vector<std::string_view> pieces(std::string_view text, std::string_view delimiters) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || delimiters.find(text[i]) != std::string_view::npos) {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

// The lines as text_lines must give them: no byte-order mark, no LF, no CR before it.
inline std::vector<std::string_view> independent_lines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::string_view> lines = pieces(text, "\n");
    if (!text.empty() && text.back() == '\n') lines.pop_back();  // a last line end starts no line
    if (text.empty()) lines.clear();
    for (std::string_view& line : lines)
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return lines;
}
