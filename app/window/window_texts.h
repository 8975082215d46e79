#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "grid.h"
#include "number_text.h"
#include "system/system_writer.h"

// The texts of the main window that every front end shows the same: the window draws them,
// the web page repeats them. The fields' names and labels are the grid's (grid.h).

// The solve button's caption: its sentence three times, spaced out across the wide button.
// A button narrower than the window's (the page's on a phone) shows the sentence once.
inline constexpr std::string_view button1_sentence = "Введите матрицу A,  столбец Y и нажмите эту кнопку";
std::string button1_caption();
// Which of the two Button1 draws: the caption, spaced out for the window's own width, only
// where it has that width (the whole grid of 16 on a wide screen); the sentence once, wrapped,
// on any narrower button (a smaller size, a phone). The button is then named by it.
bool button1_shows_caption(std::size_t order, bool phone);
inline constexpr std::string_view button2_caption = "Сайт автора и программы";
inline constexpr std::string_view button3_caption = "Справка о программе";
// The caption of every message box, and the name the program goes by.
inline constexpr std::string_view application_title = "quorvatex";
inline constexpr std::string_view help_window_caption = "Справка о программе \"quorvatex\" (кворватекс)";

// The grid's own menu items.
inline constexpr std::string_view copy_solution_caption = "Копировать столбец X";
// The exact X (fractions, one a line), of the fields as they stand.
inline constexpr std::string_view copy_exact_solution_caption = "Копировать точный столбец X";
inline constexpr std::string_view clear_system_caption = "Очистить A и Y";
inline constexpr std::string_view open_system_caption = "Открыть систему…";
inline constexpr std::string_view save_system_caption = "Сохранить систему…";
inline constexpr std::string_view copy_system_caption = "Копировать систему";

// The web page's own tools besides: the system as a link, and the order of the system it
// shows (1 to 16; the window always shows 16).
inline constexpr std::string_view share_link_caption = "Ссылка на систему";
inline constexpr std::string_view system_order_caption = "Размер системы";
// The choice that lets a field hold a fraction ("1/3"), and the dialog that fills the grid
// from equations typed as in a textbook.
inline constexpr std::string_view fractions_caption = "Дроби в полях";
inline constexpr std::string_view enter_equations_caption = "Ввести уравнения…";
inline constexpr std::string_view equations_dialog_caption = "Ввести уравнения";
inline constexpr std::string_view equations_hint_text =
    "Одно уравнение в строке, например 2x\u00A0+\u00A0y\u00A0−\u00A0z\u00A0=\u00A08. Неизвестные — буквы или x1\u00A0…\u00A0x16, "
    "коэффициенты — целые, десятичные (0,5) или дроби (1/2). Система заменит A и Y.";
inline constexpr std::string_view cancel_caption = "Отмена";
// Why the sizes below the smallest offered are not (system_order.h's field_needing_order):
// "Размеры меньше 3 скрыли бы поле A [3][1], а в нём не ноль."; empty when every size is
// offered. The window's tool tip on the choice, the line under the page's.
std::string sizes_not_offered_text(const system_field_texts& texts, const TFormatSettings& settings);
// The rest of the page's own words: its tool bar, the decimal separator it reads with, the
// undo of a block change, the close of the help and report windows, a message box's button,
// and the page as a search engine describes it.
inline constexpr std::string_view page_tools_caption = "Правка";
inline constexpr std::string_view separator_caption = "Разделитель";
inline constexpr std::string_view comma_separator_caption = "запятая ,";
inline constexpr std::string_view point_separator_caption = "точка .";
inline constexpr std::string_view undo_caption = "Отменить";
inline constexpr std::string_view close_caption = "Закрыть";
inline constexpr std::string_view ok_caption = "OK";
std::string page_description();

// The file dialogs of the open and the save: their captions, what they list, and the name
// the save suggests until a system has been opened or saved.
inline constexpr std::string_view open_system_dialog_caption = "Открыть систему";
inline constexpr std::string_view save_system_dialog_caption = "Сохранить систему";
inline constexpr std::string_view system_file_filter = "Текстовые файлы (*.txt *.csv);;Все файлы (*)";
inline constexpr std::string_view suggested_system_file_name = "система.txt";

// What "Копировать столбец X" puts on the clipboard: the X texts as they show, one a line.
std::string solution_text(const std::array<std::string, matrix_order>& x);

// The solution report: the fields' menu item and the caption of its window.
inline constexpr std::string_view solution_report_caption = "Сведения о решении…";
inline constexpr std::string_view solution_report_window_caption = "Сведения о решении";
