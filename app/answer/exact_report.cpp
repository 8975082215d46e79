/*
 * Writes the report section on the exact answer and compares the 64-bit solve with it.
 * exact_report_text is the entry: it stops early when there is no exact answer or its numbers are
 * too long, otherwise it runs describe_answer and then describe_verdict, both appending to one
 * string. That order matters, because the second part refers to the solution as shown above.
 * describe_verdict compares kinds and ranks before values, and on a mismatch looks for the cause
 * in the tolerance or in rounding. Unknowns and equations count from 0 in the data and from 1 in
 * the text.
 */
#include "answer/exact_report.h"

#include <string>
#include <vector>

#include "answer/answer_words.h"
#include "answer/exact_text.h"
#include "answer/solution_analysis.h"

namespace {

// count is the number of unknowns in use: the exact x is padded with zeros to the full matrix
// order, and the padding is not listed. values must hold at least count entries.
std::string value_lines(const std::vector<exact_fraction>& values, std::size_t count, const TFormatSettings& settings) {
    std::string out;
    for (std::size_t j = 0; j < count; ++j) out += unknown_name(j) + " = " + fraction_with_decimal(values[j], settings) + "\n";
    return out;
}

void describe_answer(const exact_answer& e, const solution_analysis& r, const TFormatSettings& settings, std::string& out) {
    // A nonzero number too small for a double becomes 0 in the 64-bit solve, so the two systems in
    // use can differ in size.
    if (e.equations != r.equations || e.unknowns != r.unknowns)
        out += "Точно в работе уравнений " + std::to_string(e.equations) + " и неизвестных " + std::to_string(e.unknowns) +
               ": числа, которые в 64 битах стали нулями, точно не нули.\n";
    switch (e.answer) {
    case answer_kind::empty:
        out += "Все поля равны нулю: уравнений нет, и " + std::string(any_x_solves) + "; X = 0.\n";
        return;
    case answer_kind::unique:
        out += "Решение единственное: ранг A равен " + std::to_string(e.rank) + ", числу неизвестных.\n";
        out += value_lines(e.x, e.unknowns, settings);
        return;
    case answer_kind::infinite: {
        out += "Решений бесконечно много: ранг A равен " + std::to_string(e.rank) + ", а неизвестных " +
               std::to_string(e.unknowns) +
               (e.free_unknowns.size() == 1 ? ". Свободная неизвестная: " + unknown_names(e.free_unknowns) +
                                                  "; в частном решении X0 она равна 0, и все решения — X0 плюс "
                                                  "любое кратное вектора v1, решения A·v = 0.\n"
                                            : ". Свободные неизвестные: " + unknown_names(e.free_unknowns) +
                                                  "; в частном решении X0 они равны 0, и все решения — X0 плюс "
                                                  "любое сочетание векторов базиса решений A·v = 0.\n");
        out += "X0:\n" + value_lines(e.x, e.unknowns, settings);
        // Vector k belongs to free unknown k, so null_space and free_unknowns must keep the same
        // order.
        for (std::size_t k = 0; k < e.null_space.size(); ++k)
            out += "v" + std::to_string(k + 1) + " (" + unknown_name(e.free_unknowns[k]) + " = 1):\n" +
                   value_lines(e.null_space[k], e.unknowns, settings);
        // Where the shown X frees the same unknowns as this answer, and a taught elimination others.
        if (e.free_unknowns == r.free_unknowns) {
            // For X[1] + X[2] = 5 with X[1] free, v1 is (1, -1). Its last nonzero entry is at
            // X[2], so the taught elimination frees X[2] and the sentence is added.
            const std::vector<std::size_t> taught = taught_free_unknowns(e);
            if (taught != e.free_unknowns) out += free_unknowns_differ_line(e.free_unknowns, taught) + "\n";
        }
        return;
    }
    case answer_kind::none:
        out += "Решений нет: ранг A равен " + std::to_string(e.rank) + ", а ранг [A | Y] — " +
               std::to_string(e.augmented_rank) + ". Исключение оставляет от уравнения " +
               std::to_string(e.inconsistent_equation + 1) + " равенство 0 = c, где c = " +
               fraction_with_decimal(e.residual, settings) + ": на столько оно расходится с тем, что дают остальные.\n";
        return;
    }
}

std::string largest_error_sentence(const exact_verdict& v, const TFormatSettings& settings) {
    // largest_error must be set on entry; a zero one returns before the unknown and the count of
    // right decimals are dereferenced.
    if (v.largest_error->numerator == 0) return "показанные значения равны точным";
    std::string out = "наибольшая ошибка показанного против точного — " + short_exact(*v.largest_error, settings) +
                      ", у " + unknown_name(*v.largest_error_unknown) + ": ";
    return out + decimals_right_phrase(*v.shown_decimals_right);
}

void describe_verdict(const solution_analysis& r, const exact_answer& e, const TFormatSettings& settings,
                      std::string& out) {
    out += "\nСверка с 64-битным решением:\n";
    if (!r.verdict) {
        out += "64-битное решение прервано ошибкой, точный ответ её не знает.\n";
        return;
    }
    const exact_verdict& v = *r.verdict;
    if (v.kinds_agree && v.ranks_agree) {
        switch (e.answer) {
        case answer_kind::empty:
            out += "Ответы совпадают.\n";
            return;
        case answer_kind::none:
            out += "Ответы совпадают: решений нет, ранги те же.\n";
            return;
        case answer_kind::unique:
            out += "Вид решения и ранг совпадают; " + largest_error_sentence(v, settings) + ".\n";
            return;
        case answer_kind::infinite:
            // Each choice of free unknowns has its own X0 and basis, so values are compared only
            // when the choices match.
            if (!v.same_free_unknowns) {
                out += "Вид решения и ранги совпадают, но свободные неизвестные 64-битного решения — " +
                       unknown_names(r.free_unknowns) + ", а точного — " + unknown_names(e.free_unknowns) +
                       ": их общие решения записаны по-разному, и X0 с базисом не сравнить.\n";
            } else if (!v.general_solution_matches) {
                // The condition asks whether the optional holds a value, not what it is: unset
                // means there is no basis to compare, false means the general solutions differ.
                out += "Вид решения, ранги и свободные неизвестные совпадают; базис 64-битного решения не вычислен, "
                       "его не сравнить.\n";
            } else {
                out += std::string("Вид решения, ранги и свободные неизвестные совпадают; 64-битное общее решение ") +
                       (*v.general_solution_matches ? "совпадает с точным" : "отличается от точного") + " (X0 и базис: " +
                       largest_error_sentence(v, settings) + ").\n";
            }
            return;
        }
    }
    // Reached when kinds or ranks differ. The causes below are tried by the rank of A first, then
    // by kind, and at most one is given. With X[1] + c·X[2] = 1 and c too small for a double, both
    // ranks are 1, yet the 64-bit answer is unique and the exact one infinite: no cause is added,
    // and the differing sizes were told by describe_answer.
    out += "Ответы различаются. 64-битное решение: " +
           kind_phrase(r.answer, r.rank, r.augmented_rank, r.unknowns) + "; точно: " +
           kind_phrase(e.answer, e.rank, e.augmented_rank, e.unknowns) + ".\n";
    const std::string tolerance = tolerance_text(settings);
    if (r.rank < e.rank) {
        // For a diagonal of 1 and 1E-8 against a tolerance of 1E-7, the second pivot counts as
        // zero: rank 1 instead of the exact 2.
        out += "Почему: допуск " + tolerance + " абсолютный, и ведущие элементы меньше него 64-битное решение сочло "
               "нулями. Точно они не нули: вырожденной систему сделал допуск, а не математика.";
        if (e.answer == answer_kind::unique) out += " Точное решение единственное, оно показано выше.";
        out += "\n";
    } else if (r.rank > e.rank) {
        out += "Почему: уравнения точно зависимы, но ошибки округления 64-битной арифметики оставили на месте точных "
               "нулей ведущие элементы больше допуска " + tolerance + ".\n";
    } else if (e.answer == answer_kind::none) {
        // From here on the ranks of A are equal. X[1] = 1 and X[1] = 1.000000001 leave about 1E-9,
        // below a tolerance of 1E-7, so the 64-bit solve accepts equations that exactly contradict
        // each other.
        out += "Почему: 64-битное решение сочло систему совместной в пределах допуска " + tolerance +
               ": оставшиеся значения Y не больше него и приняты за нули. Точно уравнение " +
               std::to_string(e.inconsistent_equation + 1) + " расходится с остальными на c = " +
               fraction_with_decimal(e.residual, settings) + ".\n";
    } else if (r.answer == answer_kind::none) {
        out += "Почему: после 64-битного исключения осталось уравнение 0 = c с |c| больше допуска " + tolerance +
               "; точно такого остатка нет, его дали ошибки округления.\n";
    }
}

}  // namespace

std::string exact_report_text(const solution_analysis& r, const TFormatSettings& settings) {
    if (!r.exact) return {};
    const exact_answer& e = *r.exact;
    std::string text = "\nТочный ответ — система как введена, в обыкновенных дробях:\n";
    // Above the budget only the sizes are filled in; rank, x and the rest hold no result, so
    // neither description may run.
    if (e.what == exact_answer::status::too_large) {
        text += "Не вычислен: числа системы слишком длинные. Её размер — десятичные цифры, которые занимают её "
                "уравнения, приведённые к целым, все вместе — " +
                std::to_string(e.digits) + " при пределе " + std::to_string(exact_digit_budget) +
                ": дальше точный ответ считался бы слишком долго.\n";
        return text;
    }
    describe_answer(e, r, settings, text);
    describe_verdict(r, e, settings, text);
    return text;
}

