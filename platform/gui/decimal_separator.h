#pragma once

#include <string>

// The decimal separator of the user's regional settings as Qt reports them (UTF-8); the
// program's own "," when the locale gives none. QtCore only, so that the command-line
// program reads it exactly as the window does.
std::string system_decimal_separator();

// Sets FormatSettings.DecimalSeparator from it; called at start-up and whenever the
// desktop announces a change of locale.
void refresh_decimal_separator();
