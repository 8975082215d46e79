#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The texts of the main window that every front end shows the same: the window draws them,
// the web page repeats them. Field labels come from block_paste.h (grid_field_name) and
// result_field_name below.

// Every entry field's text when the program starts; an A or Y field's after a clear, and
// where a dropped or opened system gives nothing ("0" reads as zero with either separator).
inline constexpr std::string_view initial_field_text = "0,0";
inline constexpr std::string_view cleared_field_text = "0";

// The solve button's caption: its sentence three times, spaced out across the wide button.
std::string button1_caption();
inline constexpr std::string_view button2_caption = "Сайт автора и программы";
inline constexpr std::string_view button3_caption = "Справка о программе";
inline constexpr std::string_view help_window_caption = "Справка о программе \"quorvatex\" (кворватекс)";

// The grid's own menu items.
inline constexpr std::string_view copy_solution_caption = "Копировать столбец X";
inline constexpr std::string_view clear_system_caption = "Очистить A и Y";

// The fields' object names, which the web page's inputs repeat as their ids: a field in
// the solve's order (a0101 … a1616, then y01 … y16), and an X field: x01 … x16.
std::string field_object_name(std::size_t index);
std::string result_object_name(std::size_t row);

// An X field's label: "X[1]" … "X[16]" (row counted from 0).
std::string result_field_name(std::size_t row);

// What "Копировать столбец X" puts on the clipboard: the X texts as they show, one a line.
std::string solution_text(const std::array<std::string, 16>& x);
