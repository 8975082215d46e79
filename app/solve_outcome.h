#pragma once

#include <array>
#include <string>

#include "number_text.h"
#include "solve_command.h"

// What a click on the solve button shows, as one value, for a front end that presents it
// itself (the web page): the 16 X texts; or the error display's text for an exception of
// the platform's family (the full-stop rule applied); or the message the core showed
// ("Линейная система не имеет решения"). The core's messages are recorded, not shown,
// while the solve runs; should it ever show several, the outcome keeps the first.
struct solve_outcome {
    enum class kind { solved, error, message };
    kind what = kind::solved;
    result_texts x;    // solved
    std::string text;  // error, message
};

solve_outcome solve_for_display(const std::array<std::string, field_count>& texts, const TFormatSettings& settings);
