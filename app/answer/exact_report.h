#pragma once

#include <string>

#include "number_text.h"

struct solution_analysis;

// The report's section on the exact answer: the answer in fractions, and the verdict on
// the 64-bit answer (or why there is none), in the report's words; empty when the exact
// answer was not computed at all (a field could not be read, an allocation failed).
std::string exact_report_text(const solution_analysis& analysis, const TFormatSettings& settings);
