// The system-text reader on any bytes (quorvatex-solve's files and pipes, the window's
// drops): the file is read with read_input (from a memory file, so the real read loop
// runs) and split with fields_from_text. The lines, the fields of each line and the
// system's fields must be what an independent split of the text gives, read_input must
// keep at most the bytes given and lose nothing that decides the outcome, and the only
// errors are the reader's own two lines. The same bytes, cut at NUL into the 272 texts of
// A and Y, must be written so that the reader gives each text back, or be refused for the
// first text (in the lines' order) that holds a ";", a tab or a line break, or for a line
// longer than the reader takes. A line longer than 64 KiB is refused, and read_input keeps
// no more than it needs to say so.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "answer/solve_command.h"
#include "independent_text.h"
#include "property.h"
#include "system/input_error.h"
#include "system/input_file.h"
#include "system/system_format.h"
#include "system/system_text.h"
#include "system/system_writer.h"

namespace {

using split = std::variant<field_texts, std::string>;  // the fields, or the error's line

split independent_split(std::string_view text) {
    const std::vector<std::string_view> lines = independent_lines(text);
    field_texts fields{};
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const std::string line_name = "строка " + std::to_string(row + 1);
        if (row == matrix_order) return line_name + ": больше 16 уравнений";
        const std::string_view line = lines[row];
        if (line.size() > 65536) return line_name + ": длиннее 65536 байт";
        const std::vector<std::string_view> cells = independent_fields(line);
        if (cells.empty()) continue;
        if (cells.size() > matrix_order + 1) return line_name + ": больше 17 полей (16 элементов A и Y)";
        for (std::size_t c = 0; c + 1 < cells.size(); ++c) fields[row * matrix_order + c] = cells[c];
        fields[matrix_order * matrix_order + row] = cells.back();
    }
    return fields;
}

split reader_split(std::string_view text) {
    try {
        return fields_from_text(text);
    } catch (const input_error& e) {
        return std::string(e.what());
    }
}

bool same(const split& a, const split& b) {
    if (a.index() != b.index()) return false;
    if (a.index() == 1) return std::get<1>(a) == std::get<1>(b);
    const auto& x = std::get<0>(a);
    const auto& y = std::get<0>(b);
    for (std::size_t i = 0; i < field_count; ++i)
        if (x[i].has_value() != y[i].has_value() || (x[i] && *x[i] != *y[i])) return false;
    return true;
}

// The bytes as a file that read_input opens by name.
std::string read_through_file(std::string_view bytes) {
    const int fd = ::memfd_create("system_text", MFD_CLOEXEC);
    FUZZ_CHECK(fd >= 0, "memfd_create");
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        FUZZ_CHECK(n > 0, "write to the memory file");
        written += static_cast<std::size_t>(n);
    }
    std::string text;
    try {
        text = read_input("/proc/self/fd/" + std::to_string(fd));
    } catch (const input_error& e) {
        ::close(fd);
        FUZZ_CHECK(false, std::string("read_input: ") + e.what());
    }
    ::close(fd);
    return text;
}

// The writer's round trip, for the file and for the clipboard.
void check_writer(std::string_view bytes, const std::string& what) {
    system_field_texts texts;
    const std::vector<std::string_view> cut = pieces(bytes, std::string_view("\0", 1));
    for (std::size_t i = 0; i < field_count && i < cut.size(); ++i) texts[i] = cut[i];
    std::optional<std::size_t> first_unwritable;
    for (std::size_t row = 0; row < matrix_order && !first_unwritable; ++row)
        for (std::size_t column = 0; column <= matrix_order && !first_unwritable; ++column) {
            const std::size_t i = column < matrix_order ? row * matrix_order + column : matrix_order * matrix_order + row;
            if (texts[i].find_first_of("\t;\n\r") != std::string::npos) first_unwritable = i;
        }
    // A line longer than the reader takes: its fields and 16 separators.
    bool too_long = false;
    for (std::size_t row = 0; row < matrix_order; ++row) {
        std::size_t bytes = matrix_order;
        for (std::size_t column = 0; column < matrix_order; ++column) bytes += texts[row * matrix_order + column].size();
        too_long = too_long || bytes + texts[matrix_order * matrix_order + row].size() > max_line_bytes;
    }
    for (const bool file : {true, false}) {
        std::string written;
        try {
            written = file ? system_file_text(texts) : system_clipboard_text(texts);
        } catch (const input_error& e) {
            FUZZ_CHECK(first_unwritable.has_value() || too_long, what + ": the writer refused '" + e.what() + "'");
            continue;
        }
        FUZZ_CHECK(!first_unwritable && !too_long, what + ": the writer wrote a system that cannot be read back");
        const field_texts read = fields_from_text(written);
        for (std::size_t i = 0; i < field_count; ++i)
            FUZZ_CHECK(read[i] && *read[i] == texts[i], what + ": field " + std::to_string(i) + " reads back differently");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string what = "input '" + printable(bytes) + "'";

    std::vector<std::string_view> lines;
    text_lines reader_lines(bytes);
    while (const auto line = reader_lines.next()) lines.push_back(*line);
    FUZZ_CHECK(lines == independent_lines(bytes), what + ": text_lines differs");
    for (const std::string_view line : lines) {
        std::vector<std::string_view> cells;
        line_fields reader_cells(line);
        while (const auto cell = reader_cells.next()) cells.push_back(*cell);
        const std::vector<std::string_view> expected = independent_fields(line);
        FUZZ_CHECK(cells == expected, what + ": line_fields differs on '" + printable(line) + "'");
    }

    const split got = reader_split(bytes);
    FUZZ_CHECK(same(got, independent_split(bytes)), what + ": the reader's split differs");
    if (got.index() == 0)
        for (const field_text& f : std::get<0>(got))
            if (f) FUZZ_CHECK(f->data() >= bytes.data() && f->data() + f->size() <= bytes.data() + bytes.size(),
                              what + ": a field outside the text");

    // read_input may stop early, but only once the rest cannot change the outcome.
    const std::string read = read_through_file(bytes);
    FUZZ_CHECK(read.size() <= bytes.size() && bytes.substr(0, read.size()) == read,
               what + ": read_input gave " + std::to_string(read.size()) + " bytes that are not a prefix");
    FUZZ_CHECK(same(reader_split(read), got), what + ": the text read from the file splits differently");

    check_writer(bytes, what);
    return 0;
}
