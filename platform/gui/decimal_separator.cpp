#include "decimal_separator.h"

#include <QLocale>

#include "number_text.h"

void refresh_decimal_separator() {
    const QString separator = QLocale::system().decimalPoint();
    if (!separator.isEmpty()) FormatSettings.DecimalSeparator = separator.toStdString();
}
