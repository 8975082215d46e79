#pragma once

#include <string_view>

// The texts of the practice window ("Решаю сам…" in the table of commands), where a learner
// does the row operations and the arithmetic; the methods' captions are the table of
// methods' (steps/methods.h).
inline constexpr std::string_view practice_window_caption = "Решаю сам";
inline constexpr std::string_view practice_swap_caption = "Rᵢ ↔ Rⱼ";
inline constexpr std::string_view practice_scale_caption = "Rᵢ ← c·Rᵢ";
inline constexpr std::string_view practice_add_caption = "Rᵢ ← Rᵢ + c·Rⱼ";
inline constexpr std::string_view practice_row_label = "i:";
inline constexpr std::string_view practice_other_label = "j:";
inline constexpr std::string_view practice_factor_label = "c:";
inline constexpr std::string_view practice_apply_caption = "Применить";
inline constexpr std::string_view practice_typed_label = "Операция целиком:";
inline constexpr std::string_view practice_typed_placeholder = "например, R2 - 2R1 или R1 <-> R3";
inline constexpr std::string_view practice_by_hand_caption = "Считать строку самому";
inline constexpr std::string_view practice_row_fields_label = "Новая строка:";
inline constexpr std::string_view practice_check_row_caption = "Проверить строку";
inline constexpr std::string_view practice_right_values_caption = "Показать верные числа";
inline constexpr std::string_view practice_fill_row_caption = "Заполнить строку";
inline constexpr std::string_view practice_undo_caption = "Отменить";
inline constexpr std::string_view practice_redo_caption = "Повторить";
inline constexpr std::string_view practice_cards_label = "Карточки:";
inline constexpr std::string_view practice_method_label = "Правило подсказки:";
inline constexpr std::string_view practice_hint_caption = "Подсказка";
inline constexpr std::string_view practice_next_step_caption = "Следующий шаг";
inline constexpr std::string_view practice_solution_caption = "Показать решение";
inline constexpr std::string_view practice_check_answer_caption = "Проверить ответ…";
inline constexpr std::string_view practice_answer_label = "Ответ:";
inline constexpr std::string_view practice_answer_placeholder = "2; 3; -1, или X[1] = 3 - 2t1; X[2] = t1, или нет решений";
inline constexpr std::string_view practice_check_caption = "Проверить";
inline constexpr std::string_view practice_start_card = "Система";
