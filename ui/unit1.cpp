#include "unit1.h"

#include <QFont>
#include <QPalette>
#include <QString>
#include <string>
#include <string_view>

#include "answer/solve_command.h"
#include "grid.h"
#include "grid_entry.h"
#include "label.h"
#include "number_text.h"
#include "qt_text.h"
#include "shell.h"
#include "solution_report_window.h"
#include "solution_steps_window.h"
#include "system/system_format.h"
#include "system_files.h"
#include "unit2.h"
#include "window/maker.h"
#include "window/window_layout.h"
#include "window/window_texts.h"

TForm1* Form1 = nullptr;

namespace {

QFont times_bold(int pixel_size) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(pixel_size);
    font.setBold(true);
    return font;
}

void paint_text_black(QWidget* control, QPalette::ColorRole role) {
    QPalette palette = control->palette();
    palette.setColor(role, Qt::black);
    control->setPalette(palette);
}

QRect rect(const pixel_rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

TEdit* add_field(QWidget* content, const std::string& name, const std::string& caption, const field_layout& place) {
    auto* label = new TLabel(content);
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
        TEdit*& field = at.column == y_column ? y[at.row] : a[at.row][at.column];
        field = add_field(content, field_object_name(i), grid_field_name(at.row, at.column),
                          grid_field_layout(at.row, at.column));
    }
    for (std::size_t r = 0; r < matrix_order; ++r)
        x[r] = add_field(content, result_object_name(r), result_field_name(r), result_field_layout(r));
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
    grid->add_menu_action(add_solution_report_action(*this));
    grid->add_menu_action(add_solution_steps_action(*this));

    a[0][0]->setFocus();
}

std::array<std::string, field_count> TForm1::FieldTexts() const {
    std::array<std::string, field_count> texts;
    for (std::size_t i = 0; i < field_count; ++i) texts[i] = EntryField(i)->text().toStdString();
    return texts;
}

// Not solve_quietly, which the page and the terminal present from: here the core's
// message box is the modal dialog, open while the solver runs, and an exception leaves the
// handler for the application, whose error display shows every handler's exceptions alike.
void TForm1::Button1Click(TObject* /*Sender*/) {
    const std::array<std::string, field_count> texts = FieldTexts();
    const auto results = solve_command(as_field_texts(texts), FormatSettings);
    if (!results) return;
    for (std::size_t r = 0; r < matrix_order; ++r) x[r]->setText(QString::fromStdString((*results)[r]));
}

void TForm1::Button2Click(TObject* /*Sender*/) {
    shell_open(maker_web_address);
}

// The one help window, modeless: shown, or brought back to the front when it already is.
void TForm1::Button3Click(TObject* /*Sender*/) {
    Form2->setWindowState(Form2->windowState() & ~Qt::WindowMinimized);
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}
