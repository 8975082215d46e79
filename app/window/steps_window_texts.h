#pragma once

#include <string_view>

// The texts of the window of the solution steps ("Решение по шагам…" in the table of
// commands), and of the page's dialog of the same steps.
inline constexpr std::string_view solution_steps_window_caption = "Решение по шагам";
inline constexpr std::string_view steps_method_label = "Метод:";
inline constexpr std::string_view steps_gauss_jordan_caption = "Гаусса — Жордана";
inline constexpr std::string_view steps_gauss_caption = "Гаусса, с обратным ходом";
inline constexpr std::string_view steps_program_caption = "Как решила программа";
inline constexpr std::string_view steps_numbers_label = "Числа:";
inline constexpr std::string_view steps_fractions_caption = "Дроби";
inline constexpr std::string_view steps_decimals_caption = "Десятичные, 8 знаков";
inline constexpr std::string_view copy_steps_latex_caption = "Копировать как LaTeX";
inline constexpr std::string_view copy_steps_text_caption = "Копировать текст";
inline constexpr std::string_view print_steps_caption = "Печать…";
