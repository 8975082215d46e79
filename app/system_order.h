#pragma once

#include <cstddef>

#include "number_text.h"
#include "system_writer.h"

// The order of the system a front end shows: at order n only A[1..n][1..n] and Y[1..n]
// are shown and every other field of A and Y holds zero. The web page lets a phone show a
// small system whole; the window always shows order 16.

// Whether the field of the solve's index belongs to the system of that order.
bool in_system_of_order(std::size_t index, std::size_t order);

// The smallest order (1 to 16) whose system holds every A and Y field that does not read
// as zero, read as the solve reads it with these settings: a text that is no number (also
// an empty one) is not zero, so that nothing a person typed is ever left out of sight.
std::size_t smallest_system_order(const system_field_texts& texts, const TFormatSettings& settings);
