#include "unit1.h"

#include <QColor>
#include <QFont>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QAction>
#include <QMenu>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answer/solution_analysis.h"
#include "answer/solve_command.h"
#include "answer/solve_outcome.h"
#include "answer/status_text.h"
#include "closing_keys.h"
#include "equations_dialog.h"
#include "error_text.h"
#include "exceptions.h"
#include "grid.h"
#include "grid_entry.h"
#include "label.h"
#include "main_menu.h"
#include "number_text.h"
#include "picture_window.h"
#include "qt_text.h"
#include "shell.h"
#include "size_choice.h"
#include "solution_report_window.h"
#include "practice_window.h"
#include "solution_steps_window.h"
#include "status_line.h"
#include "system/system_format.h"
#include "system/system_order.h"
#include "system_files.h"
#include "unit2.h"
#include "window/commands.h"
#include "window/maker.h"
#include "window/window_layout.h"
#include "window/window_texts.h"

TForm1* Form1 = nullptr;

// One solve as the analysis needs it: the trace holds views into these texts, so the run
// stays where it was made until the analysis has read it.
struct TForm1::solved_run {
    std::array<std::string, field_count> texts;
    TFormatSettings settings;
    solve_trace trace;
    solve_outcome outcome;
};

namespace {

// Posted at low priority behind the repaint that writing X asked for, so that X is on
// screen before the analysis runs. Registered with the first solve, not at start-up.
QEvent::Type status_due() {
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// Sized in pixels, not points, so that the text keeps its proportion to fields laid out in pixels,
// whatever the screen's resolution.
QFont times_bold(int pixel_size) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(pixel_size);
    font.setBold(true);
    return font;
}

// Changes a copy of the palette and sets it back, since palette() gives read access only. Without
// a colour group, setColor covers the active, inactive and disabled states alike.
void paint_text_black(QWidget* control, QPalette::ColorRole role) {
    QPalette palette = control->palette();
    palette.setColor(role, Qt::black);
    control->setPalette(palette);
}

QRect rect(const pixel_rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

TEdit* add_field(QWidget* content, const std::string& name, const std::string& caption, const field_layout& place,
                 TLabel*& label) {
    label = new TLabel(content);
    label->setGeometry(place.label_left, place.label_top, 0, label_height);
    label->SetCaption(from_utf8(caption));
    auto* field = new TEdit(content);
    field->setObjectName(from_utf8(name));
    field->setGeometry(rect(place.field));
    field->setText(from_utf8(initial_field_text));
    label->setBuddy(field);
    return field;
}

TButton* add_button(QWidget* content, const char* name, const pixel_rect& bounds, const QString& caption) {
    auto* button = new TButton(content);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(rect(bounds));
    button->setText(caption);
    return button;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    SetBounds(main_window_bounds.left, main_window_bounds.top, main_window_bounds.width, main_window_bounds.height);
    SetCaption(QString::fromUtf8(main_window_caption));
    setFont(times_bold(18));

    // Created in tab order: the grid row by row, then Y, then X, then the buttons.
    QWidget* content = Content();
    for (std::size_t i = 0; i < field_count; ++i) {
        const grid_place at = field_place(i);
        const bool in_y = at.column == y_column;
        TEdit*& field = in_y ? y[at.row] : a[at.row][at.column];
        TLabel*& label = in_y ? y_labels_[at.row] : a_labels_[at.row][at.column];
        field = add_field(content, field_object_name(i), grid_field_name(at.row, at.column),
                          grid_field_layout(at.row, at.column), label);
    }
    for (std::size_t r = 0; r < matrix_order; ++r)
        x[r] = add_field(content, result_object_name(r), result_field_name(r), result_field_layout(r), x_labels_[r]);
    paint_text_black(a[0][2], QPalette::Text);

    Button1 = add_button(content, "Button1", button1_bounds, from_utf8(button1_caption()));
    Button1->setFont(times_bold(20));
    paint_text_black(Button1, QPalette::ButtonText);
    Button2 = add_button(content, "Button2", button2_bounds, from_utf8(button2_caption));
    Button3 = add_button(content, "Button3", button3_bounds, from_utf8(button3_caption));
    Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
    Button2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };
    Button3->OnClick = [this](TObject* Sender) { Button3Click(Sender); };
    grid = new grid_entry(*this);
    files = new system_files(*this, grid->undo_steps());
    grid->add_menu_action(files->open_system_action());
    grid->add_menu_action(files->save_system_action());
    grid->add_menu_action(files->copy_system_action());
    QAction* report_action = add_solution_report_action(*this);
    grid->add_menu_action(report_action);
    QAction* steps_action = add_solution_steps_action(*this);
    grid->add_menu_action(steps_action);
    QAction* equations_action = add_enter_equations_action(*this);
    QAction* picture_action = add_picture_action(*this);
    grid->add_menu_action(picture_action);
    QAction* practice_action = add_practice_action(*this);
    grid->add_menu_action(practice_action);

    const std::map<command_id, QAction*> shared{
        {command_id::open_system, files->open_system_action()},
        {command_id::save_system, files->save_system_action()},
        {command_id::copy_system, files->copy_system_action()},
        {command_id::copy_solution, grid->copy_solution_action()},
        {command_id::copy_exact_solution, grid->copy_exact_solution_action()},
        {command_id::clear_system, grid->clear_system_action()},
        {command_id::solution_report, report_action},
        {command_id::solution_steps, steps_action},
        {command_id::enter_equations, equations_action},
        {command_id::picture, picture_action},
        {command_id::practice, practice_action},
    };
    const std::map<command_id, std::function<void()>> run{
        {command_id::paste_system, [this] { grid->paste_system(); }},
        {command_id::undo, [this] { grid->undo_in(focusWidget()); }},
        {command_id::help, [this] { Button3Click(Button3); }},
        {command_id::web_site, [this] { Button2Click(Button2); }},
        {command_id::quit, [this] { close(); }},
        {command_id::fractions, [this] { SetFractions(MenuBar->item(command_id::fractions)->isChecked()); }},
    };
    MenuBar = new main_menu(*this, shared, run, {command_id::undo});
    QAction* fractions = MenuBar->item(command_id::fractions);
    fractions->setCheckable(true);
    fractions->setChecked(FormatSettings.Fractions);
    keep_picture_action_current(*this, picture_action, MenuBar->item(command_id::picture));
    sizes = new size_choice(*this, *MenuBar->menu_of(menu_id::view));
    StatusLine = new status_line(this);
    // One connection a field serves both that follow the texts, the status line and the
    // size choice: a connection on each of 272 fields is memory taken at start-up.
    for (std::size_t i = 0; i < field_count; ++i)
        connect(EntryField(i), &QLineEdit::textChanged, this, [this] {
            sizes->fields_changed();
            if (!status_current_ && !pending_) return;
            status_current_ = false;
            pending_.reset();
            StatusLine->show_text(from_utf8(x_current_ ? stale_status_text : dimmed_x_text));
        });
    horizontalScrollBar()->parentWidget()->installEventFilter(this);
    verticalScrollBar()->parentWidget()->installEventFilter(this);
    place_bars();

    a[0][0]->setFocus();
}

TForm1::~TForm1() = default;

// The bars stand in the form's margins, outside the scrolling area. The scroll bars
// belong beside the content area, between the two bars: Qt lays them out at the form's
// edges, over the margins, so they are put back each time it has laid them out.
void TForm1::place_bars() {
    if (placing_bars_) return;
    placing_bars_ = true;
    const int top = std::max(MenuBar->sizeHint().height(), sizes->corner()->sizeHint().height());
    const int bottom = StatusLine->sizeHint().height();
    if (viewportMargins() != QMargins(0, top, 0, bottom)) setViewportMargins(0, top, 0, bottom);
    // The size choice at the bar's right end, a control of the window's own rather than the
    // bar's corner widget, which a screen reader would never reach: it lists a bar's items only.
    QWidget* corner = sizes->corner();
    const int corner_width = std::min(corner->sizeHint().width(), width() / 2);
    MenuBar->setGeometry(0, 0, width(), top);
    corner->setGeometry(width() - corner_width, 0, corner_width, top);
    corner->raise();
    const QRect client = viewport()->geometry();
    QWidget* across = horizontalScrollBar()->parentWidget();
    QWidget* down = verticalScrollBar()->parentWidget();
    int below = client.bottom() + 1;
    if (across && across != this && across->isVisible()) {
        across->setGeometry(client.left(), below, client.width(), across->height());
        below += across->height();
    }
    if (down && down != this && down->isVisible()) down->setGeometry(client.right() + 1, client.top(), down->width(), client.height());
    StatusLine->setGeometry(0, below, width(), height() - below);
    placing_bars_ = false;
}

void TForm1::resizeEvent(QResizeEvent* event) {
    TForm::resizeEvent(event);
    place_bars();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const bool bar = watched == horizontalScrollBar()->parentWidget() || watched == verticalScrollBar()->parentWidget();
    if (bar && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                event->type() == QEvent::Hide))
        QMetaObject::invokeMethod(this, [this] { place_bars(); }, Qt::QueuedConnection);
    return TForm::eventFilter(watched, event);
}

namespace {

// The sentence broken into lines as wide as the button allows, at word boundaries.
QString wrapped(const QString& sentence, const QFontMetrics& metrics, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : sentence.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

void TForm1::SetSystemOrder(std::size_t order) {
    order_ = order;
    const int shift = order_shift(order);
    for (std::size_t r = 0; r < matrix_order; ++r) {
        for (std::size_t c = 0; c < matrix_order; ++c) {
            a[r][c]->setVisible(r < order && c < order);
            a_labels_[r][c]->setVisible(r < order && c < order);
        }
        const struct {
            TEdit* field;
            TLabel* label;
            field_layout place;
        } columns[] = {{y[r], y_labels_[r], grid_field_layout(r, y_column)}, {x[r], x_labels_[r], result_field_layout(r)}};
        for (const auto& column : columns) {
            column.field->move(column.place.field.left - shift, column.place.field.top);
            column.label->move(column.place.label_left - shift, column.place.label_top);
            column.field->setVisible(r < order);
            column.label->setVisible(r < order);
        }
    }
    const grid_extent extent = sized_grid_extent(order);
    if (button1_shows_caption(order, false)) {
        Button1->setText(from_utf8(button1_caption()));
        Button1->setGeometry(::rect(button1_bounds));
    } else {
        // Below the full size the spaced-out caption would be cut: the sentence once, wrapped.
        const QFontMetrics metrics(Button1->font());
        const int inner = extent.button1_width - 16;
        const QString text = wrapped(from_utf8(button1_sentence), metrics, inner);
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        const int height = std::max(button1_bounds.height, lines * metrics.lineSpacing() + 8);
        Button1->setText(text);
        Button1->setGeometry(button1_bounds.left, button1_bounds.top, extent.button1_width, height);
    }
    set_tab_order(order);
    // The focus never stays on a field out of sight.
    if (QWidget* focus = focusWidget(); focus && focus->isHidden()) a[0][0]->setFocus(Qt::OtherFocusReason);
}

void TForm1::SetFractions(bool on) {
    FormatSettings.Fractions = on;
    MenuBar->item(command_id::fractions)->setChecked(on);
    sizes->fit();
    // The fields now mean other numbers: the last answer belongs to the old reading.
    if (status_current_ || pending_) {
        status_current_ = false;
        pending_.reset();
        StatusLine->show_text(from_utf8(x_current_ ? stale_status_text : dimmed_x_text));
    }
}

bool TForm1::Fractions() const {
    return FormatSettings.Fractions;
}

// The shown fields in app/'s order, then the hidden ones (Tab passes them by) in the fixed
// order, so that the chain is whole whatever size comes next; the buttons last.
void TForm1::set_tab_order(std::size_t order) {
    std::vector<QWidget*> chain;
    std::vector<bool> placed(field_count + matrix_order, false);
    const auto add = [&](const tab_stop& stop) {
        const std::size_t slot = stop.column ? field_index(stop.row, *stop.column) : field_count + stop.row;
        if (placed[slot]) return;
        placed[slot] = true;
        chain.push_back(stop.column ? GridField({stop.row, *stop.column}) : x[stop.row]);
    };
    for (const tab_stop& stop : tab_order(order)) add(stop);
    for (const tab_stop& stop : tab_order(matrix_order)) add(stop);
    chain.insert(chain.end(), {Button1, Button2, Button3});
    for (std::size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void TForm1::show_x_current(bool current) {
    if (current == x_current_) return;
    x_current_ = current;
    for (TEdit* field : x) {
        if (current) {
            field->setPalette(QPalette());
            field->setAccessibleDescription(QString());
        } else {
            QPalette palette = field->palette();
            palette.setColor(QPalette::Text, QColor(0x76, 0x76, 0x76));
            field->setPalette(palette);
            field->setAccessibleDescription(from_utf8(dimmed_x_text));
        }
    }
}

void TForm1::show_status(const solution_analysis& analysis) {
    StatusLine->show_text(from_utf8(
        status_text(analysis, key_text(command_of(command_id::solution_report).keys), grid->undo_steps().names(), FormatSettings)));
    status_current_ = true;
}

std::array<std::string, field_count> TForm1::FieldTexts() const {
    std::array<std::string, field_count> texts;
    for (std::size_t i = 0; i < field_count; ++i) texts[i] = EntryField(i)->text().toStdString();
    return texts;
}

// Not solve_quietly, which the page and the terminal present from: here the core's
// message box is the modal dialog, open while the solver runs, and an exception leaves the
// handler for the application, whose error display shows every handler's exceptions alike.
// The status line is read off the same run (its trace), after X is on screen: the analysis
// solves the system exactly as well, which may take far longer than the solve.
void TForm1::Button1Click(TObject* /*Sender*/) {
    auto run = std::make_unique<solved_run>();
    run->texts = FieldTexts();
    run->settings = FormatSettings;
    const field_texts fields = as_field_texts(run->texts);
    std::size_t failing = field_count;
    solve_outcome& outcome = run->outcome;
    std::optional<solved_x> solved;
    try {
        solved = solve_system(fields, run->settings, &failing, &run->trace);
    } catch (const Exception& exception) {
        outcome.what = solve_outcome::kind::error;
        outcome.text = error_display_text(exception.Message());
        outcome.failing_field = failing;
        show_x_current(false);
        show_status_later(std::move(run));
        throw;
    }
    if (solved) {
        for (std::size_t r = 0; r < matrix_order; ++r) x[r]->setText(from_utf8(solved->texts[r]));
        outcome.x = solved->texts;
        outcome.x_values = solved->values;
    } else {
        // The solver has shown its message; without a verdict the allocation failed.
        outcome.what = run->trace.eliminated ? solve_outcome::kind::no_solution : solve_outcome::kind::allocation_failed;
    }
    if (outcome.what == solve_outcome::kind::allocation_failed) return;
    show_x_current(outcome.what == solve_outcome::kind::solved);
    show_status_later(std::move(run));
}

// A later solve takes the place of one still waiting: only the newest is analysed.
void TForm1::show_status_later(std::unique_ptr<solved_run> run) {
    pending_ = std::move(run);
    QCoreApplication::postEvent(this, new QEvent(status_due()), Qt::LowEventPriority);
}

void TForm1::customEvent(QEvent* event) {
    if (event->type() != status_due()) return TForm::customEvent(event);
    if (!pending_) return;  // made stale, or analysed already for a later event
    const std::unique_ptr<solved_run> run = std::move(pending_);
    show_status(analyse_solution(run->outcome, run->trace, run->settings));
}

void TForm1::Button2Click(TObject* /*Sender*/) {
    shell_open(maker_web_address);
}

// The one help window, modeless: shown, or brought back to the front when it already is.
void TForm1::Button3Click(TObject* /*Sender*/) {
    // Form2 must exist by now; start_up creates the help form before it enters the event loop that
    // delivers clicks.
    Form2->setWindowState(Form2->windowState() & ~Qt::WindowMinimized);
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}
