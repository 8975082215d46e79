#include "shell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <utility>

namespace {

// QDesktopServices starts the handler detached, so this returns at once; its verdict is
// of no use to the one caller, which reports nothing either way.
void open_with_desktop(std::string_view address) {
    const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())), QUrl::StrictMode);
    if (!url.isValid()) return;
    QDesktopServices::openUrl(url);
}

shell_opener& current_opener() {
    static shell_opener opener = open_with_desktop;
    return opener;
}

}  // namespace

void shell_open(std::string_view address) {
    current_opener()(address);
}

shell_opener set_shell_opener(shell_opener opener) {
    if (!opener) opener = open_with_desktop;
    return std::exchange(current_opener(), std::move(opener));
}
