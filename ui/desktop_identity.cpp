#include "desktop_identity.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <cmath>

#include "maker.h"

void set_desktop_identity() {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(application_id));
    // Every rendered size, so that a 16 px title bar gets the picture drawn for 16 px. The
    // pixels are stored as the window system takes them (see tools/icon_pixels.cpp): no
    // PNG to decode, no image plugins to load and no conversion when a window is created.
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icon"));
    while (sizes.hasNext()) {
        const QResource pixels(sizes.next());
        const auto side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(pixels.size()) / 4)));
        if (side <= 0 || qint64(side) * side * 4 != pixels.size() ||
            pixels.compressionAlgorithm() != QResource::NoCompression)
            continue;
        QImage image(pixels.data(), side, side, side * 4, QImage::Format_ARGB32);
        if (reinterpret_cast<quintptr>(pixels.data()) % alignof(quint32) != 0) image = image.copy();
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    }
    QApplication::setWindowIcon(icon);
}
