#pragma once

#include <string_view>

#include "form.h"

class QAction;
class QPlainTextEdit;
class TForm1;

// The solution report's window: non-modal, resizable, read-only text that the user can
// select and copy. It shows the report of the fields as they stand when it is opened, and
// changes no field.
class solution_report_window : public TForm {
    Q_OBJECT

public:
    // A top-level window that `owner` owns and destroys.
    explicit solution_report_window(QWidget& owner);

    // Shows `text`, and the window in front, restored if it was minimised.
    void show_report(std::string_view text);

    QPlainTextEdit* ReportText;
};

// The window-wide item "Сведения о решении…" (Ctrl+I) for the fields' menu: computes the
// report from the form's fields and shows it in the form's one report window.
QAction* add_solution_report_action(TForm1& form);
