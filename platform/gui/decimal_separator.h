#pragma once

// Sets FormatSettings.DecimalSeparator from the user's regional settings as Qt reports
// them; called at start-up and whenever the desktop announces a change of locale.
void refresh_decimal_separator();
