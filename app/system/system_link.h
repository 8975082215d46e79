#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "system/system_writer.h"

// A system carried in a web address's fragment (after "#", which no server receives), so
// that a link opens the page with that system. The fragment is "system=" and then the
// system's text in the reader's format (system_format.h), made short and safe for an
// address:
//   - the lines are separated by "/" and the fields of a line by ";";
//   - a line ends after its last A field that is not exactly "0" and then its Y, an all-"0"
//     line is empty, and empty lines at the end are left out: the reader gives "0" for every
//     field it is not given, so the same 272 texts come back;
//   - every byte of a field other than A-Z a-z 0-9 - . _ ~ , + is written %XX (upper-case
//     hex), "/" and "%" included; "%2F" in a field is thus never a line end.
// A dense 16 x 17 system of 8-digit numbers makes about 2.5 KB.

inline constexpr std::string_view system_link_prefix = "system=";
inline constexpr char system_link_line_end = '/';

// The fragment, without "#", for A and Y as they stand. Throws input_error as the writer
// does for a field that no system text can hold (a ";", a tab or a line break), and for a
// line that would read back longer than the reader takes (max_line_bytes, decoded).
std::string system_link_fragment(const system_field_texts& texts);

// The system text a fragment (without "#") carries, for the reader, or nothing when it is no
// system link at all. Decoding stops once the text is more than the reader takes
// (system_text_buffer), so that a huge address costs no more than a real system; the reader
// then names the line and the reason. A "%" not followed by two hex digits stands for
// itself, and any other character is taken as it is: the reader decides.
std::optional<std::string> system_text_from_link(std::string_view fragment);
