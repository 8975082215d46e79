/*
 * Turns the form's field texts into a report and shows it in a read-only text area. The menu
 * action computes the report first, then finds or creates the window and hands it the text. After
 * that, follow_fields calls refresh, which recomputes from the same form and replaces the text in
 * place.
 */
#include "solution_report_window.h"

#include <QAction>
#include <QFont>
#include <QFontDatabase>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>

#include <array>
#include <string>

#include "answer/solution_report.h"
#include "closing_keys.h"
#include "following_fields.h"
#include "handler.h"
#include "number_text.h"
#include "qt_text.h"
#include "unit1.h"
#include "window/window_texts.h"
#include "window_action.h"

namespace {

// Placed beside the main window's grid; fitted to a smaller screen when first shown.
constexpr QRect outer_bounds(160, 120, 1040, 760);
constexpr int font_height = 17;

}  // namespace

solution_report_window::solution_report_window(QWidget& owner) : TForm(&owner) {
    setObjectName(QStringLiteral("SolutionReport"));
    setWindowFlag(Qt::Window);
    SetBounds(outer_bounds.left(), outer_bounds.top(), outer_bounds.width(), outer_bounds.height());
    SetCaption(from_utf8(solution_report_window_caption));
    // The text area follows the client area and scrolls by itself.
    SetScrollRange(QSize(0, 0));

    ReportText = new QPlainTextEdit(Content());
    ReportText->setObjectName(QStringLiteral("ReportText"));
    ReportText->setReadOnly(true);
    ReportText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ReportText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The general solution is a table: its columns line up only in a fixed-pitch font.
    QFont text_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    text_font.setPixelSize(font_height);
    ReportText->setFont(text_font);
    // No layout manages the text area: this sets its first size, and the contentResized connection
    // below keeps it filling the client area.
    ReportText->setGeometry(QRect(QPoint(0, 0), Content()->size()));
    connect(this, &TForm::contentResized, ReportText, [this](QSize size) { ReportText->resize(size); });
    close_with_keys(*this);
}

void solution_report_window::follow(TForm1& form) {
    form_ = &form;
    follow_fields(form, *this, [this] { refresh(); });
}

// Where the reader was stays where it was, as far as the new text reaches.
void solution_report_window::refresh() {
    // A hidden window skips the work and may keep old text; the action computes a new report
    // before showing it again.
    if (!form_ || !isVisible()) return;
    const std::array<std::string, field_count> texts = form_->FieldTexts();
    const solution_report report = make_solution_report(as_field_texts(texts), FormatSettings);
    // Read before setPlainText, which scrolls back to the top. setValue clamps to the new range: a
    // position of 40 in a text whose maximum is now 25 becomes 25.
    const int at = ReportText->verticalScrollBar()->value();
    ReportText->setPlainText(from_utf8(report.text));
    ReportText->verticalScrollBar()->setValue(at);
}

void solution_report_window::show_report(std::string_view text) {
    ReportText->setPlainText(from_utf8(text));
    // Clears only the minimised bit, so a maximised window comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    ReportText->setFocus();
}

QAction* add_solution_report_action(TForm1& form) {
    QAction* action = add_command_action(form, command_id::solution_report);
    QObject::connect(action, &QAction::triggered, &form, [&form] {
        run_handler([&form] {
            const std::array<std::string, field_count> texts = form.FieldTexts();
            // Computed before the window is looked up, so an exception here creates no window and
            // leaves an open one's text as it was.
            const solution_report report = make_solution_report(as_field_texts(texts), FormatSettings);
            // The empty name matches any child, so the type alone decides; the constructor made
            // the window a direct child of the form.
            auto* window = form.findChild<solution_report_window*>(QString(), Qt::FindDirectChildrenOnly);
            if (!window) {
                window = new solution_report_window(form);
                // Called only on creation, so reopening the window doesn't register a second
                // refresh.
                window->follow(form);
            }
            window->show_report(report.text);
        });
    });
    return action;
}
