#pragma once

#include <cstddef>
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
//
// Escaping makes a byte up to three characters, so a system of long texts beyond ASCII
// makes some 3 MiB, more than a browser opens. Such a link is carried compressed instead:
// "system-deflate=" and then the same text, before its escaping, as raw DEFLATE (RFC 1951)
// in base64url without padding (RFC 4648). The page compresses and inflates it (the
// browsers' CompressionStream "deflate-raw"); the inflated bytes go to the same reader.

inline constexpr std::string_view system_link_prefix = "system=";
inline constexpr std::string_view compressed_system_link_prefix = "system-deflate=";
inline constexpr char system_link_line_end = '/';

// The longest address every engine opens, whole ("#" and fragment included): Firefox
// refuses any longer one outright; Chromium's limit is 2 MiB, WebKit's more.
inline constexpr std::size_t max_link_length = 1048576;

// The text a link carries for A and Y as they stand: the reader's text, lines left out and
// shortened as above, not yet escaped. Throws input_error as the writer does for a field
// that no system text can hold (a ";", a tab or a line break), and for a line that would
// read back longer than the reader takes (max_line_bytes).
std::string system_link_text(const system_field_texts& texts);

// That text as a plain fragment, without "#": system_link_prefix and the text escaped.
std::string escaped_system_link(std::string_view link_text);

// The plain fragment for A and Y as they stand: escaped_system_link(system_link_text(texts)).
std::string system_link_fragment(const system_field_texts& texts);

// Which link to hand out, from the lengths of the whole addresses: the plain one wherever
// every engine opens it, so that every link that opens is the readable form it always was;
// else the compressed one (nullopt: not made yet, so make it and ask again) where that is
// shorter and opens; else none.
enum class link_form { plain, compressed, none };
link_form shared_link_form(std::size_t plain_length, std::optional<std::size_t> compressed_length);

// What the user reads instead of a link that would be too long (link_form::none).
std::string too_long_link_text();

// What the error display shows for a compressed link that does not inflate to a whole
// text: altered or cut short on its way.
std::string damaged_link_text();

// The system text a fragment (without "#") carries, for the reader, or nothing when it is no
// system link at all. Decoding stops once the text is more than the reader takes
// (system_text_buffer), so that a huge address costs no more than a real system; the reader
// then names the line and the reason. A "%" not followed by two hex digits stands for
// itself, and any other character is taken as it is: the reader decides.
std::optional<std::string> system_text_from_link(std::string_view fragment);
