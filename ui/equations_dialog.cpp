/*
 * Turns typed equations into the form's grid entries through a modal dialog. The menu action finds
 * or creates the single dialog, and OK runs fill(), which parses the text before it touches the
 * form. On success the fraction mode, the fields and names, and the shown size are set in that
 * order and the dialog closes; on refusal the message and the cursor show the place and the dialog
 * stays open.
 */
#include "equations_dialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>
#include <vector>

#include "grid_entry.h"
#include "grid_undo.h"
#include "number_text.h"
#include "qt_text.h"
#include "size_choice.h"
#include "system/equations_text.h"
#include "system/input_error.h"
#include "unit1.h"
#include "window/commands.h"
#include "window/window_texts.h"
#include "window_action.h"

namespace {

// The cursor where the reader's refusal points (line and column from 1, in characters).
void put_cursor_at(QPlainTextEdit& text, const equations_error& error) {
    const QTextBlock line = text.document()->findBlockByNumber(int(error.line) - 1);
    if (!line.isValid()) return;
    // The reader counts characters, Qt UTF-16 units: walk the line's code points.
    const QString content = line.text();
    // For column 3 of a line that starts with a character outside the BMP and then "+1", the walk
    // adds 2 and 1, so the cursor lands at unit 3, before the "1".
    int unit = 0;
    for (std::size_t column = 1; column < error.column && unit < content.size(); ++column)
        unit += content.at(unit).isHighSurrogate() && unit + 1 < content.size() ? 2 : 1;
    QTextCursor cursor(line);
    cursor.setPosition(line.position() + unit);
    text.setTextCursor(cursor);
}

}  // namespace

equations_dialog::equations_dialog(TForm1& form) : QDialog(&form), form_(form) {
    setObjectName(QStringLiteral("EquationsDialog"));
    setWindowTitle(from_utf8(equations_dialog_caption));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(from_utf8(equations_hint_text), this);
    hint->setWordWrap(true);
    Text = new QPlainTextEdit(this);
    Text->setObjectName(QStringLiteral("EquationsText"));
    Text->setAccessibleName(from_utf8(equations_dialog_caption));
    // Tab moves on to the buttons instead of typing a tab character.
    Text->setTabChangesFocus(true);
    Text->setMinimumSize(520, 220);
    hint->setBuddy(Text);
    Error = new QLabel(this);
    Error->setObjectName(QStringLiteral("EquationsError"));
    Error->setWordWrap(true);
    Error->setStyleSheet(QStringLiteral("color: #b00000"));
    // Room for the message from the start, so that it never covers the text box.
    Error->setMinimumHeight(2 * Error->fontMetrics().lineSpacing());
    Error->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* buttons = new QDialogButtonBox(this);
    OkButton = buttons->addButton(from_utf8(ok_caption), QDialogButtonBox::AcceptRole);
    OkButton->setObjectName(QStringLiteral("EquationsOk"));
    QPushButton* cancel = buttons->addButton(from_utf8(cancel_caption), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("EquationsCancel"));
    layout->addWidget(hint);
    layout->addWidget(Text);
    layout->addWidget(Error);
    layout->addWidget(buttons);
    // The dialog closes only if fill() succeeds; a refusal keeps it open with the typed text.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (fill()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Any edit makes the old message out of date, so it goes at the first change.
    connect(Text, &QPlainTextEdit::textChanged, Error, &QLabel::clear);
}

bool equations_dialog::fill() {
    equations_system system;
    try {
        system = read_equations(Text->toPlainText().toStdString(), FormatSettings);
    } catch (const input_error& error) {
        Error->setText(from_utf8(error.what()));
        // Only an equations_error carries a line and column; another input_error shows its message
        // and leaves the cursor where it was.
        if (const auto* place = dynamic_cast<const equations_error*>(&error)) put_cursor_at(*Text, *place);
        Text->setFocus();
        return false;
    }
    // Switched on before the texts go in, so the fields are already in fraction mode when they
    // receive them. A system without fractions does not switch the mode off.
    if (system.fractions && !form_.Fractions()) form_.SetFractions(true);
    std::vector<grid_undo::change> changes;
    // Every field gets an entry, so nothing of the previous system stays behind.
    for (std::size_t i = 0; i < field_count; ++i) changes.push_back({i, from_utf8(system.texts[i])});
    form_.grid->undo_steps().apply(changes, system.names);
    form_.sizes->show_whole_system();
    return true;
}

QAction* add_enter_equations_action(TForm1& form) {
    QAction* action = add_command_action(form, command_id::enter_equations);
    QObject::connect(action, &QAction::triggered, &form, [&form] {
        // A dialog from an earlier opening is reused, which is how its text survives; only the
        // message is cleared.
        auto* dialog = form.findChild<equations_dialog*>(QString(), Qt::FindDirectChildrenOnly);
        if (!dialog) dialog = new equations_dialog(form);
        dialog->Error->clear();
        dialog->Text->setFocus();
        dialog->open();
    });
    return action;
}
