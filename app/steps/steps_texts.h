#pragma once

#include <string_view>

// The texts of the window of the solution steps ("Решение по шагам…" in the table of
// commands), and of the page's dialog of the same steps; the methods' captions are the
// table of methods' (steps/methods.h).
inline constexpr std::string_view solution_steps_window_caption = "Решение по шагам";
inline constexpr std::string_view steps_method_label = "Метод:";
inline constexpr std::string_view steps_numbers_label = "Числа:";
// Beside the methods that take them: how determinants are worked out, how the inverse is
// found (their ways in steps/determinants.h).
inline constexpr std::string_view determinant_way_label = "Определитель:";
inline constexpr std::string_view inverse_way_label = "Обратная матрица:";
inline constexpr std::string_view steps_fractions_caption = "Дроби";
inline constexpr std::string_view steps_decimals_caption = "Десятичные, 8 знаков";
inline constexpr std::string_view copy_steps_latex_caption = "Копировать как LaTeX";
inline constexpr std::string_view copy_steps_text_caption = "Копировать текст";
inline constexpr std::string_view print_steps_caption = "Печать…";

// The texts above by the names the page's markup asks for them with.
struct named_text {
    std::string_view name;
    std::string_view text;
};
inline constexpr named_text steps_page_texts[] = {
    {"stepsWindowCaption", solution_steps_window_caption},
    {"stepsMethodLabel", steps_method_label},
    {"stepsNumbersLabel", steps_numbers_label},
    {"stepsDeterminantLabel", determinant_way_label},
    {"stepsInverseLabel", inverse_way_label},
    {"stepsFractionsCaption", steps_fractions_caption},
    {"stepsDecimalsCaption", steps_decimals_caption},
    {"copyStepsLatexCaption", copy_steps_latex_caption},
    {"printStepsCaption", print_steps_caption},
};
