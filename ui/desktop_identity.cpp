#include "desktop_identity.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cmath>
#include <map>

#include "window/maker.h"

void set_desktop_identity() {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(application_id));
    // Every rendered size, so that a 16 px title bar gets the picture drawn for 16 px. The
    // pixels are stored as the window system takes them (see tools/icon_pixels.cpp): no
    // PNG to decode, no image plugins to load and no conversion when a window is created.
    // Smallest first, the order the window system has always been given them in.
    std::map<int, QString> by_side;
    QDirIterator files(QStringLiteral(":/icon"));
    while (files.hasNext()) {
        const QString file = files.next();
        const QResource pixels(file);
        const auto side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(pixels.size()) / 4)));
        if (side > 0 && qint64(side) * side * 4 == pixels.size() &&
            pixels.compressionAlgorithm() == QResource::NoCompression)
            by_side.emplace(side, file);
    }
    QIcon icon;
    for (const auto& [side, file] : by_side) {
        const QResource pixels(file);
        QImage image(pixels.data(), side, side, side * 4, QImage::Format_ARGB32);
        if (reinterpret_cast<quintptr>(pixels.data()) % alignof(quint32) != 0) image = image.copy();
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    }
    QApplication::setWindowIcon(icon);
}
