#pragma once

#include <QString>
#include <string_view>

// The program's texts are UTF-8 wherever they come from (app/, the grid's rules, a file);
// Qt takes them here.
inline QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
