#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "grid.h"

// Reading a system as text, in the format of system_format.h. The command line, the
// window's paste, drop and open, and the page all read with these, so that a text means
// the same everywhere.

// The text's lines in order, each without its LF and without a CR that ends it. A final
// line end starts no further line. The lines view into the text.
class text_lines {
public:
    explicit text_lines(std::string_view text);
    std::optional<std::string_view> next();

private:
    std::string_view rest_;
};

// A line's fields in order. A line holding a tab or a ";" is split at every one of them,
// empty fields included; any other line at its runs of blanks, those at its ends left
// out, so that "2 1 -1 8" is four fields. An empty line, or one of blanks alone, has none.
// The fields view into the line.
class line_fields {
public:
    explicit line_fields(std::string_view line);
    std::optional<std::string_view> next();

private:
    void skip_blanks();

    std::string_view rest_;
    bool by_blanks_;
    bool done_;
};

// The lines of a text as text_lines gives them, held to the reader's bounds: throws
// input_error naming the line for a line beyond the 16th, before looking into it, and for
// a line longer than max_line_bytes, having looked at no more than the bound's bytes of it.
// However long the text, the split thus never reads past one bounded system.
class bounded_lines {
public:
    explicit bounded_lines(std::string_view text);
    std::optional<std::string_view> next();
    // The line that next() gave last, counted from 1.
    std::size_t number() const { return number_; }

private:
    std::string_view rest_;
    std::size_t number_ = 0;
};

// The reader's message for the line `line_number` (from 1) beyond its bounds: beyond the
// 16th, or else longer than max_line_bytes. For a front end that finds the line with a scan
// of its own (the page, before a text reaches the module).
std::string refused_line_text(std::size_t line_number);

// Throws input_error as fields_from_text does for a text beyond the reader's bounds (a line
// beyond the 16th, a line longer than max_line_bytes), naming the first such line. Every
// way in that is no file (a paste, a dropped text, a link) is held to the file's bounds.
void check_system_bounds(std::string_view text);

// A whole system: a line of c fields gives A[i][1] … A[i][c-1] and then Y[i]. Whatever is
// not given stays absent (the number 0). The fields view into text. Throws input_error
// for a line beyond the 16th, a line longer than max_line_bytes or more than 17 fields on
// a line, naming the line.
field_texts fields_from_text(std::string_view text);

// A dropped system as the window fills the grid with it: every field's text, "0" where the
// text gives none (it reads as zero with either separator). Throws as fields_from_text.
std::array<std::string, field_count> filled_fields(std::string_view text);

// A system's text gathered piece by piece (a file read in chunks), which wants no more once
// what it holds is refused whatever follows: a byte after its 16th line end, a line longer
// than max_line_bytes, more than max_system_bytes in all. An endless or huge input (a
// device, a pipe, a file without line ends) thus costs no more memory than a real system;
// fields_from_text then names the line and the reason.
class system_text_buffer {
public:
    void append(std::string_view piece);
    bool wants_more() const { return !refused_; }
    const std::string& text() const { return text_; }
    std::string release() && { return std::move(text_); }

private:
    std::string text_;
    std::size_t line_ends_ = 0;
    std::size_t line_bytes_ = 0;
    bool refused_ = false;
};
