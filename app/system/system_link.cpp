#include "system/system_link.h"

#include "grid.h"
#include "system/system_format.h"
#include "system/system_text.h"

namespace {

constexpr std::string_view link_verb = "передать в ссылке";
constexpr std::string_view hex_digits = "0123456789ABCDEF";

bool kept_as_is(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~,+").find(c) != std::string_view::npos;
}

void append_encoded(std::string& out, std::string_view field) {
    for (const char c : field) {
        // Fields hold no line end and no ";" (the writer refuses them): these are the text's own.
        if (c == line_end) {
            out.push_back(system_link_line_end);
        } else if (kept_as_is(c) || c == file_field_separator) {
            out.push_back(c);
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out.push_back('%');
            out.push_back(hex_digits[byte >> 4]);
            out.push_back(hex_digits[byte & 0x0F]);
        }
    }
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string system_link_text(const system_field_texts& texts) {
    refuse_unwritable_fields(texts, link_verb);
    std::string text;
    std::size_t kept_length = 0;  // up to the last line that is not empty
    // The reader drops a byte-order mark at the very start: a first field that begins with
    // one keeps it behind a mark of the link's own, as the writer does.
    if (texts[0].starts_with(byte_order_mark)) text += byte_order_mark;
    for (std::size_t row = 0; row < matrix_order; ++row) {
        if (row > 0) text.push_back(line_end);
        const std::string& y = texts[field_index(row, y_column)];
        std::size_t a_fields = matrix_order;
        while (a_fields > 0 && texts[field_index(row, a_fields - 1)] == cleared_field_text) --a_fields;
        // An empty line gives no Y at all, and a line of one field with a blank in it would
        // be read as fields between blanks: such a Y needs one A field before it.
        if (a_fields == 0 && (y.empty() || y.find(field_blank) != std::string::npos)) a_fields = 1;
        if (a_fields == 0 && y == cleared_field_text) continue;
        const std::size_t line_start = text.size();
        for (std::size_t column = 0; column < a_fields; ++column) {
            text += texts[field_index(row, column)];
            text.push_back(file_field_separator);
        }
        text += y;
        refuse_long_line(row, text.size() - line_start, link_verb);
        kept_length = text.size();
    }
    text.resize(kept_length);
    return text;
}

std::string escaped_system_link(std::string_view link_text) {
    std::string fragment(system_link_prefix);
    append_encoded(fragment, link_text);
    return fragment;
}

std::string system_link_fragment(const system_field_texts& texts) {
    return escaped_system_link(system_link_text(texts));
}

link_form shared_link_form(std::size_t plain_length, std::optional<std::size_t> compressed_length) {
    if (plain_length <= max_link_length) return link_form::plain;
    if (!compressed_length) return link_form::compressed;
    return *compressed_length < plain_length && *compressed_length <= max_link_length ? link_form::compressed
                                                                                       : link_form::none;
}

std::string too_long_link_text() {
    return "Ссылка на эту систему была бы длиннее " + std::to_string(max_link_length) +
           " знаков, а такую открывает не всякий браузер. Сохраните систему в файл и передайте файл.";
}

std::string damaged_link_text() {
    return "Ссылка на систему повреждена или обрезана: систему из неё прочитать нельзя";
}

std::optional<std::string> system_text_from_link(std::string_view fragment) {
    if (!fragment.starts_with(system_link_prefix)) return std::nullopt;
    fragment.remove_prefix(system_link_prefix.size());
    system_text_buffer text;
    std::string piece;
    std::size_t at = 0;
    while (at < fragment.size() && text.wants_more()) {
        piece.clear();
        while (at < fragment.size() && piece.size() < 4096) {
            const char c = fragment[at];
            int high = 0;
            int low = 0;
            if (c == '%' && at + 2 < fragment.size() && (high = hex_value(fragment[at + 1])) >= 0 &&
                (low = hex_value(fragment[at + 2])) >= 0) {
                piece.push_back(static_cast<char>(high * 16 + low));
                at += 3;
            } else {
                piece.push_back(c == system_link_line_end ? line_end : c);
                ++at;
            }
        }
        text.append(piece);
    }
    return std::move(text).release();
}
