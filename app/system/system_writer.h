#pragma once

#include <array>
#include <string>
#include <string_view>

#include "grid.h"

// The writer's side of system_text.h: A and Y as the lines the reader reads back as the
// very same fields. The window saves and copies a system with these, and the web page can.

// The texts of A and Y as they stand, in the solve's order: a0101 … a1616, then y01 … y16.
using system_field_texts = std::array<std::string, field_count>;

// For a file: 16 lines of 17 fields, A[i][1] … A[i][16] then Y[i], separated by ";",
// each line ending with LF. Throws input_error naming the first field (row by row, Y last
// in its row) that holds a ";", a tab or a line break, since such a field would read back
// as other fields: `Поле A [2][3] содержит знак, который нельзя записать в файл: ';'`;
// and then the first line longer than the reader takes (max_line_bytes), since the file
// would not open again: `Строка 3 системы длиннее 65536 байт: её нельзя записать в файл`.
std::string system_file_text(const system_field_texts& texts);

// For the clipboard: the same lines with a tab between the fields, as a spreadsheet takes
// them and a paste at A [1][1] reads them. Refuses the same fields (…нельзя скопировать в составе системы: …).
std::string system_clipboard_text(const system_field_texts& texts);

// The refusals both make, for any other way out of the program (a link): throws input_error
// naming the first field that holds such a character, with the verb of the message:
// `Поле A [2][3] содержит знак, который нельзя <verb>: ';'`.
void refuse_unwritable_fields(const system_field_texts& texts, std::string_view verb);
// Throws input_error when line `row` (from 0) of a written system would be `bytes` long
// (without its line end and a byte-order mark), more than the reader takes:
// `Строка <row + 1> системы длиннее 65536 байт: её нельзя <verb>`.
void refuse_long_line(std::size_t row, std::size_t bytes, std::string_view verb);
