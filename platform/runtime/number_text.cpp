/*
 * Defines the one shared settings object, its separator initially a comma.
 */
#include "number_text.h"

TFormatSettings FormatSettings;
