/*
 * Chooses the Russian sentences that accompany a picture, from facts the caller has already
 * established. Nothing is computed about the system here; picture_sentence is a chain of tests in
 * which the first match wins, so their order carries meaning.
 */
#include "picture/picture_words.h"

#include "answer/answer_words.h"

namespace {

// After a number: "1 неизвестная", "2 неизвестные", "5 неизвестных".
constexpr noun_forms unknown_forms{"неизвестная", "неизвестные", "неизвестных"};

}  // namespace

std::string picture_sentence(const picture_facts& f) {
    const bool lines = f.unknowns == 2;
    const std::string they = lines ? "Прямые" : "Плоскости";
    switch (f.kind) {
    case answer_kind::unique:
        return they + " пересекаются в точке " + f.point;
    case answer_kind::infinite:
    case answer_kind::empty:
        // Must precede the last return: planes of rank 2 share a line but do not coincide.
        if (!lines && f.rank == 2) return "Плоскости пересекаются по прямой: решений бесконечно много";
        if (f.drawn <= 1)
            return std::string(lines ? "Все точки прямой" : "Все точки плоскости") + " — решения: решений бесконечно много";
        return they + " совпадают: решений бесконечно много";
    case answer_kind::none:
        break;
    }
    // An equation such as 0 = 5 explains the lack of solutions alone, so it goes before any
    // geometry.
    if (f.contradiction_row)
        return "Уравнение " + std::to_string(*f.contradiction_row + 1) + " сводится к " + f.contradiction_text +
               ": решений нет";
    if (f.rank <= 1) return they + " параллельны: решений нет";
    if (f.parallel_pair) return std::string(lines ? "Среди прямых" : "Среди плоскостей") + " есть параллельные: решений нет";
    if (lines) return "Прямые не проходят через одну точку: решений нет";
    // Parallel pairs were ruled out above, so three planes of rank 2 without a common point cross
    // pairwise in three parallel lines.
    if (f.rank == 2 && f.drawn == 3) return "Плоскости попарно пересекаются по параллельным прямым: решений нет";
    return "Плоскости не имеют общей точки: решений нет";
}

std::string no_picture_sentence(std::size_t unknowns) {
    const std::string head = "Рисунок строится для системы с 2 или 3 неизвестными, а ";
    // Zero unknowns means no coefficient is in use, which needs its own wording instead of a
    // count.
    if (unknowns == 0) return head + "в этой системе все коэффициенты A равны нулю";
    return head + "в этой системе " + counted(unknowns, unknown_forms);
}

std::string out_of_range_sentence() {
    return "Рисунка нет: числа системы выходят за пределы чисел с плавающей точкой";
}

std::string undrawn_item(std::size_t row, const std::string& right_side) {
    return "уравнение " + std::to_string(row + 1) + ": 0 = " + right_side;
}

std::string undrawn_sentence(std::size_t unknowns, const std::vector<std::string>& equations) {
    if (equations.empty()) return {};
    const bool one = equations.size() == 1;
    std::string out = unknowns == 2 ? (one ? "Без прямой: " : "Без прямых: ") : (one ? "Без плоскости: " : "Без плоскостей: ");
    // Two items give "Без прямых: уравнение 1: 0 = 0; уравнение 3: 0 = 5".
    for (std::size_t i = 0; i < equations.size(); ++i) out += (i ? "; " : "") + equations[i];
    return out;
}

std::string kind_note_sentence(answer_kind kind, std::size_t rank, std::size_t augmented_rank, std::size_t unknowns) {
    return "В 64-битной арифметике ответ другой: " + kind_phrase(kind, rank, augmented_rank, unknowns);
}
