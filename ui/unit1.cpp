#include "unit1.h"

#include <QFont>
#include <QPalette>
#include <QString>
#include <string>
#include <string_view>

#include "block_paste.h"
#include "grid_entry.h"
#include "label.h"
#include "maker.h"
#include "number_text.h"
#include "shell.h"
#include "solve_command.h"
#include "unit2.h"
#include "window_texts.h"

TForm1* Form1 = nullptr;

namespace {

constexpr int field_width = 97;
constexpr int field_height = 28;
constexpr int label_height = 20;
constexpr int column_y_left = 2144;
constexpr int column_x_left = 2351;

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

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Rows 14 to 16 of Y and X stand one pixel higher than the grid's pitch.
int column_field_top(int row) {
    return 160 + 64 * (row - 1) - (row >= 14 ? 1 : 0);
}

TEdit* add_field(QWidget* content, const QString& name, int left, int top, const QString& caption, int label_left,
                 int label_top) {
    auto* label = new TLabel(content);
    label->setGeometry(label_left, label_top, 0, label_height);
    label->SetCaption(caption);
    auto* field = new TEdit(content);
    field->setObjectName(name);
    field->setGeometry(left, top, field_width, field_height);
    field->setText(from_utf8(initial_field_text));
    label->setBuddy(field);
    return field;
}

TButton* add_button(QWidget* content, const char* name, QRect bounds, const QString& caption) {
    auto* button = new TButton(content);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(bounds);
    button->setText(caption);
    return button;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    SetBounds(120, 180, 1359, 915);
    SetCaption(QString::fromUtf8(main_window_caption));
    setFont(times_bold(18));

    // Created in tab order: the grid row by row, then Y, then X, then the buttons.
    QWidget* content = Content();
    for (int r = 1; r <= int(order); ++r) {
        for (int c = 1; c <= int(order); ++c) {
            a[r - 1][c - 1] = add_field(content, from_utf8(field_object_name((r - 1) * order + (c - 1))),
                                        16 + 128 * (c - 1), 160 + 64 * (r - 1),
                                        from_utf8(grid_field_name(r - 1, c - 1)), 24 + 128 * (c - 1),
                                        136 + 64 * (r - 1));
        }
    }
    for (int r = 1; r <= int(order); ++r) {
        const int top = column_field_top(r);
        y[r - 1] = add_field(content, from_utf8(field_object_name(order * order + (r - 1))), column_y_left, top,
                             from_utf8(grid_field_name(r - 1, order)), 2160, top - 24);
    }
    for (int r = 1; r <= int(order); ++r) {
        const int top = column_field_top(r);
        x[r - 1] = add_field(content, from_utf8(result_object_name(r - 1)), column_x_left, top,
                             from_utf8(result_field_name(r - 1)), 2376, top - 24);
    }
    paint_text_black(a[0][2], QPalette::Text);

    Button1 = add_button(content, "Button1", QRect(24, 80, 2217, 41), from_utf8(button1_caption()));
    Button1->setFont(times_bold(20));
    paint_text_black(Button1, QPalette::ButtonText);
    Button2 = add_button(content, "Button2", QRect(24, 24, 369, 41), from_utf8(button2_caption));
    Button3 = add_button(content, "Button3", QRect(432, 24, 401, 41), from_utf8(button3_caption));
    Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
    Button2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };
    Button3->OnClick = [this](TObject* Sender) { Button3Click(Sender); };
    grid = new grid_entry(*this);

    a[0][0]->setFocus();
}

void TForm1::Button1Click(TObject* /*Sender*/) {
    std::array<std::string, field_count> texts;
    field_texts fields;
    for (std::size_t i = 0; i < field_count; ++i) {
        texts[i] = EntryField(i)->text().toStdString();
        fields[i] = texts[i];
    }
    const auto results = solve_command(fields, FormatSettings);
    if (!results) return;
    for (std::size_t r = 0; r < order; ++r) x[r]->setText(QString::fromStdString((*results)[r]));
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
