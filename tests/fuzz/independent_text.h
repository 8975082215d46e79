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

// A line's fields as line_fields must give them: cut at each tab and ";" when it holds one,
// else the words between blanks.
inline std::vector<std::string_view> independent_fields(std::string_view line) {
    if (line.find('\t') != std::string_view::npos || line.find(';') != std::string_view::npos) return pieces(line, "\t;");
    std::vector<std::string_view> words;
    for (const std::string_view piece : pieces(line, " "))
        if (!piece.empty()) words.push_back(piece);
    return words;
}
