#pragma once

#include <string>
#include <string_view>

// The whole text of the file at path, or of standard input when path is empty or "-".
// Stops early once the text is refused whatever follows (system_text_buffer): an endless
// pipe, a device or a huge file must not keep the program reading or fill its memory.
// Throws input_error naming the file and the system's reason.
std::string read_input(std::string_view path);

// The whole text of a regular file, as read_input reads it. Anything else (a named pipe,
// a device, a directory) is refused without waiting on it: a window must not hang on
// what a user drops on it.
std::string read_regular_file(std::string_view path);

// A file as the messages name it: its path or name in quotes.
std::string quoted_file_name(std::string_view path);

// Why an input could not be read, as every front end says it: where it came from (a quoted
// file name, or standard input), then the reason: the system's, or the browser's for a
// file dropped on the web page.
std::string unreadable_text(std::string_view source, std::string_view reason);

// Why a system could not be written to a file, in the same shape: the quoted file name,
// then the system's reason.
std::string unwritable_text(std::string_view file, std::string_view reason);
