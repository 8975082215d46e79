#pragma once

#include <string_view>

#include "form.h"

class QAction;
class QPlainTextEdit;
class TForm1;

// The solution report's window: non-modal, resizable, read-only text that the user can
// select and copy. It shows the report of the fields as they stand when it is opened and,
// while it stays open, follows them: a pause in typing recomputes it, so a keystroke never
// waits for a report. It changes no field. Escape or Ctrl+W close it.
class solution_report_window : public TForm {
    Q_OBJECT

public:
    // A top-level window that `owner` owns and destroys.
    explicit solution_report_window(QWidget& owner);

    // Shows `text`, and the window in front, restored if it was minimised.
    void show_report(std::string_view text);
    // From now on the fields of `form` changing while the window is shown recompute it,
    // once they rest (follow_fields).
    void follow(TForm1& form);

    QPlainTextEdit* ReportText;

private:
    void refresh();

    TForm1* form_ = nullptr;
};

// The window-wide item "Сведения о решении…" (Ctrl+I) for the fields' menu: computes the
// report from the form's fields and shows it in the form's one report window.
QAction* add_solution_report_action(TForm1& form);
