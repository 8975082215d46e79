#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "exact_solver.h"

// The picture's words, in one place: the answer as the lines or planes show it, why there is
// no picture, the equations without a line or plane. Sentences without a closing full stop,
// as a caption stands.

// What the sentence about the answer rests on.
struct picture_facts {
    std::size_t unknowns = 2;  // 2: lines, 3: planes
    answer_kind kind = answer_kind::unique;
    std::size_t rank = 0;
    // How many equations have a line or plane.
    std::size_t drawn = 0;
    // The first equation that reads 0 = c with c not zero, as "3" and "0 = 5".
    std::optional<std::size_t> contradiction_row;
    std::string contradiction_text;
    // Two lines or planes parallel and apart.
    bool parallel_pair = false;
    // The meeting point, "(2; 3)".
    std::string point;
};

// "Прямые пересекаются в точке (2; 3)", "Прямые параллельны: решений нет", "Плоскости
// пересекаются по прямой: решений бесконечно много" and the rest.
std::string picture_sentence(const picture_facts& facts);

// Why a system of `unknowns` unknowns has no picture.
std::string no_picture_sentence(std::size_t unknowns);

// Numbers beyond the doubles' range.
std::string out_of_range_sentence();

// "Без прямой: уравнение 3: 0 = 5", several joined by "; "; empty for none.
std::string undrawn_sentence(std::size_t unknowns, const std::vector<std::string>& equations);
// One item of it: "уравнение 3: 0 = 5" (row from 0).
std::string undrawn_item(std::size_t row, const std::string& right_side);

// The 64-bit solve's other kind: "В 64-битной арифметике ответ другой: решений нет (ранг A
// равен 1, ранг [A | Y] — 2)".
std::string kind_note_sentence(answer_kind kind, std::size_t rank, std::size_t augmented_rank, std::size_t unknowns);
