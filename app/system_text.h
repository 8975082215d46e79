#pragma once

#include <optional>
#include <string_view>

#include "solve_command.h"

// A system as text: the augmented matrix [A | Y] the way spreadsheets copy and export it,
// one equation a line (LF or CR LF), its fields separated by tabs or ";". A UTF-8
// byte-order mark at the start is no part of it. Both the command line and the window's
// paste and drop read it with these, so that a text means the same everywhere.

// The text's lines in order, each without its LF and without a CR that ends it. A final
// line end starts no further line. The lines view into the text.
class text_lines {
public:
    explicit text_lines(std::string_view text);
    std::optional<std::string_view> next();

private:
    std::string_view rest_;
};

// A line's fields in order, split at every tab and ";"; an empty line has none. The
// fields view into the line.
class line_fields {
public:
    explicit line_fields(std::string_view line);
    std::optional<std::string_view> next();

private:
    std::string_view rest_;
    bool done_;
};

// A whole system: a line of c fields gives A[i][1] … A[i][c-1] and then Y[i]. Whatever is
// not given stays absent (the number 0). The fields view into text. Throws input_error
// for a line beyond the 16th or more than 17 fields on a line, naming the line.
field_texts fields_from_text(std::string_view text);
