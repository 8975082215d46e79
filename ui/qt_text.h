#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <string_view>

// The program's texts are UTF-8 wherever they come from (app/, the grid's rules, a file);
// Qt takes them here. Every character comes across, a U+FEFF at the start too:
// QString::fromUtf8 drops it as a byte-order mark, and a field's text that begins with one
// would lose it on every way out and back in (a file, the clipboard, the grid's undo). The
// readers already take a file's own mark away where the format says so.
inline QString from_utf8(std::string_view text) {
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}
