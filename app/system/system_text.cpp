#include "system/system_text.h"

#include <algorithm>
#include <array>
#include <string>

#include "system/input_error.h"
#include "system/system_format.h"

namespace {

std::string line_place(std::size_t line_number) {
    return "строка " + std::to_string(line_number);
}

void fill_equation(std::size_t row, std::string_view line, field_texts& fields) {
    std::array<std::string_view, grid_columns> texts;
    std::size_t count = 0;
    line_fields pieces(line);
    while (const auto piece = pieces.next()) {
        if (count == grid_columns)
            throw input_error(line_place(row + 1) + ": больше 17 полей (16 элементов A и Y)");
        texts[count++] = *piece;
    }
    if (count == 0) return;
    for (std::size_t column = 0; column + 1 < count; ++column) fields[field_index(row, column)] = texts[column];
    fields[field_index(row, y_column)] = texts[count - 1];
}

}  // namespace

text_lines::text_lines(std::string_view text) : rest_(text) {
    if (rest_.starts_with(byte_order_mark)) rest_.remove_prefix(byte_order_mark.size());
}

std::optional<std::string_view> text_lines::next() {
    if (rest_.empty()) return std::nullopt;
    const std::size_t end = rest_.find(line_end);
    std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    if (line.ends_with(carriage_return)) line.remove_suffix(1);
    return line;
}

bounded_lines::bounded_lines(std::string_view text) : rest_(text) {
    if (rest_.starts_with(byte_order_mark)) rest_.remove_prefix(byte_order_mark.size());
}

std::optional<std::string_view> bounded_lines::next() {
    if (rest_.empty()) return std::nullopt;
    if (++number_ > matrix_order) throw input_error(refused_line_text(number_));
    // A line end is looked for no further than a line at the bound and its CR: without one
    // there, the line is longer than the bound, whatever follows.
    const std::string_view reach = rest_.substr(0, max_line_bytes + 2);
    const std::size_t end = reach.find(line_end);
    if (end == std::string_view::npos && rest_.size() > reach.size()) throw input_error(refused_line_text(number_));
    std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    if (line.ends_with(carriage_return)) line.remove_suffix(1);
    if (line.size() > max_line_bytes) throw input_error(refused_line_text(number_));
    return line;
}

std::string refused_line_text(std::size_t line_number) {
    if (line_number > matrix_order) return line_place(line_number) + ": больше 16 уравнений";
    return line_place(line_number) + ": длиннее " + std::to_string(max_line_bytes) + " байт";
}

void check_system_bounds(std::string_view text) {
    bounded_lines lines(text);
    while (lines.next()) {
    }
}

line_fields::line_fields(std::string_view line)
    : rest_(line), by_blanks_(line.find_first_of(field_separators) == std::string_view::npos) {
    if (by_blanks_) skip_blanks();
    done_ = rest_.empty();
}

// Past a run of blanks: they only separate, as in a textbook's or a chat's rows.
void line_fields::skip_blanks() {
    rest_.remove_prefix(std::min(rest_.find_first_not_of(field_blank), rest_.size()));
}

std::optional<std::string_view> line_fields::next() {
    if (done_) return std::nullopt;
    const std::size_t end = by_blanks_ ? rest_.find(field_blank) : rest_.find_first_of(field_separators);
    const std::string_view field = rest_.substr(0, end);
    if (end == std::string_view::npos) {
        done_ = true;
    } else {
        rest_.remove_prefix(end + 1);
        if (by_blanks_) {
            skip_blanks();
            done_ = rest_.empty();
        }
    }
    return field;
}

field_texts fields_from_text(std::string_view text) {
    field_texts fields{};
    bounded_lines lines(text);
    while (const auto line = lines.next()) fill_equation(lines.number() - 1, *line, fields);
    return fields;
}

std::array<std::string, field_count> filled_fields(std::string_view text) {
    const field_texts fields = fields_from_text(text);
    std::array<std::string, field_count> texts;
    for (std::size_t i = 0; i < field_count; ++i) texts[i] = fields[i] ? *fields[i] : cleared_field_text;
    return texts;
}

void system_text_buffer::append(std::string_view piece) {
    // Byte by byte up to the one that settles a refusal, which is kept so that the reader
    // names it: a byte after the 16th line end, a line past its bound (allowing for a
    // byte-order mark and a CR that are no part of it), or a text past the whole bound.
    constexpr std::size_t longest_run = max_line_bytes + byte_order_mark.size() + 1;
    std::size_t taken = 0;
    while (!refused_ && taken < piece.size()) {
        const char c = piece[taken++];
        if (line_ends_ == matrix_order || text_.size() + taken > max_system_bytes) {
            refused_ = true;
        } else if (c == line_end) {
            ++line_ends_;
            line_bytes_ = 0;
        } else if (++line_bytes_ > longest_run) {
            refused_ = true;
        }
    }
    text_.append(piece.substr(0, taken));
}
