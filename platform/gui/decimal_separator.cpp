/*
 * Copies the system locale's decimal point into the global FormatSettings, or a fresh
 * TFormatSettings' default when it is empty.
 */
#include "decimal_separator.h"

#include <QLocale>

#include "number_text.h"

std::string system_decimal_separator() {
    const QString separator = QLocale::system().decimalPoint();
    return separator.isEmpty() ? TFormatSettings{}.DecimalSeparator : separator.toStdString();
}

void refresh_decimal_separator() {
    FormatSettings.DecimalSeparator = system_decimal_separator();
}
