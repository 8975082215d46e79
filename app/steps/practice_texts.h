/*
 * Keeps the Russian wording of the practice window as compile-time views of string literals, so a
 * caption is reworded in one place. Some are whole captions; others are pieces of a sentence, and
 * their blanks and punctuation are part of the text. The table at the end pairs names with a
 * subset of these constants, plus one caption defined elsewhere, and the page's markup finds its
 * texts through those names.
 */
#pragma once

#include <string_view>

#include "steps/steps_texts.h"

// The texts of the practice window ("Решаю сам…" in the table of commands), where a learner
// does the row operations and the arithmetic; the methods' captions are the table of
// methods' (steps/methods.h).
inline constexpr std::string_view practice_window_caption = "Решаю сам";
// The three captions share their letters with the field labels below: row i is the one written to,
// row j is only read in an addition, and c is the factor. With i = 2, j = 1 and c = -2 the
// addition is the typed "R2 - 2R1".
inline constexpr std::string_view practice_swap_caption = "Rᵢ ↔ Rⱼ";
inline constexpr std::string_view practice_scale_caption = "Rᵢ ← c·Rᵢ";
inline constexpr std::string_view practice_add_caption = "Rᵢ ← Rᵢ + c·Rⱼ";
inline constexpr std::string_view practice_row_label = "i:";
inline constexpr std::string_view practice_other_label = "j:";
inline constexpr std::string_view practice_factor_label = "c:";
inline constexpr std::string_view practice_apply_caption = "Применить";
// The page's group of the chosen operation, beside the line for one typed whole.
inline constexpr std::string_view practice_chosen_label = "Операция из трёх:";
inline constexpr std::string_view practice_typed_label = "Операция целиком:";
// Typed rows count from 1, and "<->" stands in for the arrow that keyboards lack.
inline constexpr std::string_view practice_typed_placeholder = "например, R2 - 2R1 или R1 <-> R3";
inline constexpr std::string_view practice_by_hand_caption = "Считать строку самому";
inline constexpr std::string_view practice_row_fields_label = "Новая строка:";
// A row for three unknowns: three entries, then Y after the bar, four in all.
inline constexpr std::string_view practice_row_placeholder = "0 -3 5 | 1";
inline constexpr std::string_view practice_check_row_caption = "Проверить строку";
inline constexpr std::string_view practice_right_values_caption = "Показать верные числа";
inline constexpr std::string_view practice_fill_row_caption = "Заполнить строку";
inline constexpr std::string_view practice_undo_caption = "Отменить";
inline constexpr std::string_view practice_redo_caption = "Повторить";
inline constexpr std::string_view practice_cards_label = "Карточки:";
// The chosen rule matters to both the hint and the full solution, since each is worked out for one
// method.
inline constexpr std::string_view practice_method_label = "Правило подсказки:";
inline constexpr std::string_view practice_hint_caption = "Подсказка";
inline constexpr std::string_view practice_next_step_caption = "Следующий шаг";
inline constexpr std::string_view practice_solution_caption = "Показать решение";
inline constexpr std::string_view practice_check_answer_caption = "Проверить ответ…";
inline constexpr std::string_view practice_answer_label = "Ответ:";
// Commas part the alternatives, semicolons the pieces within one. The second and third describe
// the same solutions: X0 + t1·v1 = (3 - 2t1; 0 + t1).
inline constexpr std::string_view practice_answer_placeholder =
    "2; 3; -1, или X[1] = 3 - 2t1; X[2] = t1, или X0 = (3; 0); v1 = (-2; 1), или нет решений";
inline constexpr std::string_view practice_check_caption = "Проверить";
inline constexpr std::string_view practice_start_card = "Система";
// The window's sentences around the session's own words.
inline constexpr std::string_view practice_started_text = "Система загружена: выберите или введите операцию.";
// The closing blank is needed because the step's number follows directly.
inline constexpr std::string_view practice_step_word = "Шаг ";
inline constexpr std::string_view practice_undone_text = "Шаг отменён.";
inline constexpr std::string_view practice_redone_text = "Шаг повторён.";
// Position 0 is the start and has no step number, so it gets a full sentence; later positions use
// the next prefix and a number.
inline constexpr std::string_view practice_back_to_start = "Назад к системе.";
inline constexpr std::string_view practice_back_to_step = "Назад к шагу ";
// The refusal's reason completes this line.
inline constexpr std::string_view practice_refused_prefix = "Операция не выполнена: ";
// Wraps the row's name together with the suffix below, each bringing its own blank: "Сосчитайте
// строку R₂ и введите её числа."
inline constexpr std::string_view practice_work_out_prefix = "Сосчитайте строку ";
inline constexpr std::string_view practice_work_out_suffix = " и введите её числа.";
inline constexpr std::string_view practice_row_refused_prefix = "Строка не проверена: ";
// Left open at the end for the name of what to press.
inline constexpr std::string_view practice_correct_text = "Исправьте неверное или нажмите ";
inline constexpr std::string_view practice_right_values_prefix = "Верные числа строки ";
inline constexpr std::string_view practice_all_right_text = "все введены верно";
inline constexpr std::string_view practice_number_word = "число ";
inline constexpr std::string_view practice_hint_prefix = "Подсказка. ";
// The tail of a sentence, hence the small first letter and the full stop.
inline constexpr std::string_view practice_solution_below = "под вашими шагами.";

// The texts above by the names the page's markup asks for them with.
inline constexpr named_text practice_page_texts[] = {
    {"practiceWindowCaption", practice_window_caption},
    {"practiceTypedLabel", practice_typed_label},
    {"practiceTypedPlaceholder", practice_typed_placeholder},
    {"practiceRowFieldsLabel", practice_row_fields_label},
    {"practiceRowPlaceholder", practice_row_placeholder},
    {"practiceApplyCaption", practice_apply_caption},
    {"practiceUndoCaption", practice_undo_caption},
    {"practiceRedoCaption", practice_redo_caption},
    {"practiceMethodLabel", practice_method_label},
    {"practiceHintCaption", practice_hint_caption},
    {"practiceNextStepCaption", practice_next_step_caption},
    {"practiceSolutionCaption", practice_solution_caption},
    {"practiceAnswerLabel", practice_answer_label},
    {"practiceAnswerPlaceholder", practice_answer_placeholder},
    {"practiceCheckCaption", practice_check_caption},
    {"practiceByHandCaption", practice_by_hand_caption},
    {"practiceCheckRowCaption", practice_check_row_caption},
    {"practiceRightValuesCaption", practice_right_values_caption},
    {"practiceFillRowCaption", practice_fill_row_caption},
    {"practiceCopyTextCaption", copy_steps_text_caption},
    {"practiceChosenLabel", practice_chosen_label},
    {"practiceSwapCaption", practice_swap_caption},
    {"practiceScaleCaption", practice_scale_caption},
    {"practiceAddCaption", practice_add_caption},
    {"practiceRowLabel", practice_row_label},
    {"practiceOtherLabel", practice_other_label},
    {"practiceFactorLabel", practice_factor_label},
    {"practiceCardsLabel", practice_cards_label},
    {"practiceStartCard", practice_start_card},
    {"practiceBackToStart", practice_back_to_start},
    {"practiceBackToStep", practice_back_to_step},
};
