#pragma once

#include <string>

#include "exact_solver.h"
#include "number_text.h"

// An exact value as the program writes it.

// In lowest terms with "-" for a negative value: "-13/7"; an integer alone: "2", "0".
// No decimal separator, so a script reads it the same on any locale.
std::string fraction_text(const exact_fraction& value);

// The fraction and, when it is short, the same value as a decimal with the settings'
// separator, a repeating one with its period in parentheses as taught in school:
// "1/8 = 0,125", "1/3 = 0,(3)", "13/7 = 1,(857142)", "-1/6 = -0,1(6)". An integer is
// itself alone. The decimal is left out when its digits (before the separator, before the
// period and in it) would be more than max_decimal_digits.
inline constexpr std::size_t max_decimal_digits = 32;
std::string fraction_with_decimal(const exact_fraction& value, const TFormatSettings& settings);
