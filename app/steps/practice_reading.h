#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exact_solver.h"
#include "number_text.h"
#include "steps/row_operations.h"

// What a learner types, read exactly: a number (a factor, an entry of a row, a value of an
// answer), and a row operation typed whole in the notation the cards print.

// Digits, plain or subscript ("2", "₂", "12"), from text's start: their value (held at 1000,
// out of range whatever the size) and how many bytes they take; 0 for none.
std::size_t index_at(std::string_view text, std::size_t& value);

// A number as a learner types it, read by the program's one fraction reader (ReadFraction,
// fraction_text.h) to its exact value: an integer ("-3"), a decimal with the settings'
// separator ("1,5", ",5", "1,"), an exponent ("1e3", "2,5E-2"), or a fraction of two such
// numbers ("-2/3", "1,5/4": the numerator with an optional sign, the denominator unsigned
// and not zero, no blanks around "/"). Blanks around the whole are allowed; the cards' minus
// "−" counts as "-". Nothing for anything else, and for a text longer than the limit below.
std::optional<exact_fraction> learner_number(std::string_view text, const TFormatSettings& settings);

// How long the number at the start of `text` is, as learner_number would take it when it
// stands among other signs ("2R1", "1/2·t2", "1e3"): digits with a separator and an
// exponent, then "/" and a second such number when one follows; no sign. 0 for none.
std::size_t learner_number_length(std::string_view text, const TFormatSettings& settings);

// The longest text of one number, one operation or one row a learner may type: a bound on
// what is read before any big number is made (400 digits, with room for blanks and signs).
inline constexpr std::size_t learner_text_limit = 1024;

// An operation read, or why not. One typed operation gives one or two row operations:
// "R2 ← 3R2 − 2R1" is the scale R2 ← 3·R2, then the addition R2 ← R2 − 2·R1.
struct operation_reading {
    std::vector<row_operation> operations;
    // Empty when read; else what is wrong, in the program's words.
    std::string error;
    bool read() const { return error.empty(); }
};

// An operation typed whole, ASCII or the cards' signs: "R1 <-> R3", "R1 ↔ R3", "R2 * 1/3",
// "R2 / 3", "-R2", "R2 - 2R1", "R2 + 1,5·R3", "R2 ← R2 − 2·R1", "R2 <- 3R2 - 2R1"; rows
// as "R2" or "R₂". Checked against a matrix of `rows` rows: a row out of range, c = 0, a
// row added to itself, a row exchanged with itself are refused with their reason.
operation_reading read_operation(std::string_view text, std::size_t rows, const TFormatSettings& settings);

// An operation chosen from the three with its rows (from 0) and its factor typed ("-2/3",
// "1,5"); the factor is not read for an exchange. The same checks as above.
operation_reading chosen_operation(row_operation::kind what, std::size_t row, std::size_t other,
                                   std::string_view factor, std::size_t rows, const TFormatSettings& settings);
