#pragma once

#include <string_view>

// The texts of the picture of the system ("График системы…" in the table of commands): its
// window, and the page's dialog of the same picture.
inline constexpr std::string_view picture_caption = "График системы…";
inline constexpr std::string_view picture_window_caption = "График системы";
inline constexpr std::string_view save_picture_caption = "Сохранить рисунок…";
inline constexpr std::string_view copy_picture_caption = "Копировать рисунок";
inline constexpr std::string_view reset_picture_caption = "Исходный вид";
// The file types the save offers, as Qt's file dialog lists them.
inline constexpr std::string_view picture_file_filter = "Рисунок SVG (*.svg);;Рисунок PNG (*.png)";
inline constexpr std::string_view picture_file_name = "график.svg";
// How the picture is moved, for a screen reader and as the window's tooltip.
inline constexpr std::string_view lines_picture_hint =
    "Колесо мыши, «+» и «−» — масштаб; перетаскивание и стрелки — сдвиг; Home — исходный вид";
inline constexpr std::string_view planes_picture_hint =
    "Перетаскивание и стрелки поворачивают плоскости; Home — исходный вид";
