#pragma once

#include <string>

#include "answer/json_text.h"
#include "answer/solution_analysis.h"
#include "answer/solve_command.h"
#include "answer/solve_outcome.h"
#include "number_text.h"

// The solution report: the analysis of one solve (solution_analysis) and its text, for the
// window's "Сведения о решении", quorvatex-solve --report and the page. The text only
// reads the analysis: the system in use, the kind of answer with all solutions, the
// tolerance, how far to trust X, then the exact answer and its verdict; for an error, the
// error display's text and the field.
struct solution_report : solution_analysis {
    // solved: X as the result fields show it (shown_x).
    result_texts x;
    // The report in the program's words, the same in every front end.
    std::string text;
};

// The report's text on an analysis, with the settings' decimal separator.
std::string solution_report_text(const solution_analysis& analysis, const TFormatSettings& settings);

// The report on a solve that has run: its outcome and the trace of the same run.
solution_report make_solution_report(const solve_outcome& outcome, const solve_trace& trace,
                                     const TFormatSettings& settings);

// Solves once (solve_quietly with a trace) and reports on that.
solution_report make_solution_report(const field_texts& fields, const TFormatSettings& settings);

// The report for scripts: the analysis as one JSON object on one line, numbers as plain
// JSON numbers, X as shown. The schema is documented with quorvatex-solve --json.
std::string solution_report_json(const solution_report& report);
// The same object, open for more members (the steps' of quorvatex-solve --json --steps).
json_object solution_report_object(const solution_report& report);
