#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact_solver.h"
#include "number_text.h"

// The words the solution report and the exact X are written with, in one place: how a
// number agrees with the noun it counts, how unknowns and figures are named, and the
// constants the texts quote.

// A counted noun's three forms: after 1, 21, 31 … (one), after 2–4, 22–24 … (few), and
// after 0, 5–20, 25–30 … and 11–14 (many).
struct noun_forms {
    std::string_view one;
    std::string_view few;
    std::string_view many;
};

inline constexpr noun_forms sign_forms{"знак", "знака", "знаков"};
inline constexpr noun_forms equation_forms{"уравнение", "уравнения", "уравнений"};
// After "при": "при 1 неизвестной", "при 3 неизвестных".
inline constexpr noun_forms unknown_after_at_forms{"неизвестной", "неизвестных", "неизвестных"};

// The form that agrees with n, and n with it: "1 знак", "3 знака", "11 знаков", "21 знак".
std::string_view agreeing_form(std::size_t n, const noun_forms& forms);
std::string counted(std::size_t n, const noun_forms& forms);

// An unknown by its index from 0: "X[1]"; a list "X[1], X[3]"; a range "X[4] … X[16]" (one
// name alone when first is last); equations' numbers "1–5" or "1".
std::string unknown_name(std::size_t index);
std::string unknown_names(const std::vector<std::size_t>& unknowns);
std::string unknown_range(std::size_t first, std::size_t last);
std::string number_range(std::size_t first, std::size_t last);

// A figure in the report's prose: three significant digits, with the settings' separator
// ("5,11E-15", "3.2", "INF"); the exact form rounds a fraction half up, worked out exactly
// (an error may lie far below the doubles' range).
std::string short_number(double value, const TFormatSettings& settings);
std::string short_exact(const exact_fraction& value, const TFormatSettings& settings);

// The fact of a system without equations (every field zero), in its one wording.
inline constexpr std::string_view any_x_solves = "любой X — решение";

// Where the shown X (the run's) and a taught elimination free different unknowns of the
// same system: the one sentence that says which and that both give the same solutions.
std::string free_unknowns_differ_line(const std::vector<std::size_t>& shown, const std::vector<std::size_t>& taught);

// The solve's rank tolerance as the texts quote it: "1E-7".
std::string tolerance_text(const TFormatSettings& settings);

// An answer's kind in a few words, with its ranks: "решение единственное (ранг A равен 2)",
// "решений бесконечно много (ранг A равен 1 при 2 неизвестных)", "решений нет (ранг A
// равен 1, ранг [A | Y] — 2)", "уравнений нет, любой X — решение".
std::string kind_phrase(answer_kind kind, std::size_t rank, std::size_t augmented_rank, std::size_t unknowns);

// How many of the shown decimals are right (0 to shown_decimals): "все 8 знаков после
// запятой верны", "верны 3 знака после запятой из 8", "верен 1 знак после запятой из 8".
std::string decimals_right_phrase(std::size_t right);

// Why a solve gave no X, as a line: a field that could not be read ("Поле A [3][12] не
// прочитано: …"), an error on the way ("Решение прервано ошибкой: …"), or a failed
// allocation's own text.
std::string solve_error_line(const std::string& error_text, std::optional<std::size_t> failing_field,
                             bool out_of_memory);

// The field a reading stopped at, before its error's text: "A[3][12]: "; nothing when the
// index is no field's (the error was not a field's).
std::string failing_field_prefix(std::size_t failing_field);

// Why there is no exact X, as one line: the numbers too long (their size in digits), or no
// solution with the exact ranks.
std::string exact_too_large_line(std::size_t digits);
std::string exact_no_solution_line(std::size_t rank, std::size_t augmented_rank);
