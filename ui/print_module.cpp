// The module the program loads when it first prints (print_support.h): the only part of
// it that links Qt's print support.

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QtGlobal>
#include <type_traits>

#include "print_support.h"

extern "C" Q_DECL_EXPORT bool quorvatex_print_document(QTextDocument& document, QWidget* parent, const QString& name,
                                                       const QString& title) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(name);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted) return false;
    document.print(&printer);
    return true;
}

static_assert(std::is_same_v<decltype(&quorvatex_print_document), print_function>);
