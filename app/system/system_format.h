#pragma once

#include <cstddef>
#include <string_view>

#include "grid.h"

// A system as text, the one home of its format: the augmented matrix [A | Y] the way
// spreadsheets copy and export it, one equation a line (LF, or CR LF), its fields
// separated by tabs or ";", a UTF-8 byte-order mark at the start being no part of it. A
// line with neither is read as a textbook or a chat gives it: fields between runs of
// blanks. The reader, the writer, the paste's block split, the terminal and the page all
// take these.

inline constexpr std::string_view field_separators = "\t;";
// What separates the fields of a line that holds no field separator, in runs of any length.
inline constexpr char field_blank = ' ';
// What the program itself writes between fields: ";" in a file, which a spreadsheet opens as
// CSV, and a tab on the clipboard, as spreadsheets copy cells.
inline constexpr char file_field_separator = ';';
inline constexpr char clipboard_field_separator = '\t';
inline constexpr char line_end = '\n';
inline constexpr char carriage_return = '\r';
inline constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Every entry field's text when the program starts; an A or Y field's after a clear, and
// where a dropped or opened system gives nothing ("0" reads as zero with either separator).
inline constexpr std::string_view initial_field_text = "0,0";
inline constexpr std::string_view cleared_field_text = "0";

// What makes a paste a block rather than the field's ordinary paste: a field separator or
// a line end.
inline constexpr std::string_view block_marks = "\t;\n";

// The characters that no field of a written system may hold, since the reader would take
// them for the end of a field or a line (a CR before a line end is dropped).
inline constexpr std::string_view unwritable_characters = "\t;\n\r";

// The longest line the reader takes, in bytes without its line end. A real equation is 17
// numbers of at most a few thousand digits each; anything longer is not a system, and a
// bound on it keeps a file with no line end (a device, a huge file, an endless pipe) from
// being read into memory whole.
inline constexpr std::size_t max_line_bytes = 65536;
// The most a reader keeps of one input: 16 lines at their bound with CR LF each, and the
// byte-order mark. Anything past it is refused unread.
inline constexpr std::size_t max_system_bytes = matrix_order * (max_line_bytes + 2) + byte_order_mark.size();

// The length in bytes of the one well-formed UTF-8 character at the start of text (no
// overlong form, no surrogate, nothing beyond U+10FFFF), or 0 when it starts with none.
std::size_t utf8_character_length(std::string_view text);

// The columns a text takes in a monospaced font: one per code point.
std::size_t text_width(std::string_view text);

// Whether text is exactly one well-formed UTF-8 character: what a decimal separator must be.
bool is_one_character(std::string_view text);
