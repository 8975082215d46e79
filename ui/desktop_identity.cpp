#include "desktop_identity.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>

#include "maker.h"

void set_desktop_identity() {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(application_id));
    // Every rendered size, so that a 16 px title bar gets the picture drawn for 16 px.
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icon"));
    while (sizes.hasNext()) icon.addFile(sizes.next());
    QApplication::setWindowIcon(icon);
}
