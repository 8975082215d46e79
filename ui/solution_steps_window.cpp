#include "solution_steps_window.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "closing_keys.h"
#include "following_fields.h"
#include "grid_entry.h"
#include "handler.h"
#include "number_text.h"
#include "print_support.h"
#include "qt_text.h"
#include "steps/determinants.h"
#include "steps/steps_texts.h"
#include "steps/writers.h"
#include "unit1.h"
#include "window/commands.h"
#include "window_action.h"

namespace {

// Beside the main window's grid, a little lower than the report; fitted to a smaller
// screen when first shown.
constexpr QRect outer_bounds(200, 80, 1100, 800);
constexpr int font_height = 16;
// What the view lays out before it first shows: enough cards to fill the window.
constexpr std::size_t first_view_bytes = 24 * 1024;

// The method an entry of the choice stands for: its name in the table of methods, kept
// with the entry.
steps_method method_of(const QComboBox& choice) {
    const steps_method_entry* method = steps_method_named(choice.currentData().toString().toStdString());
    return method ? method->id : steps_methods().front().id;
}

// The way an entry of a choice stands for, by its name kept with the entry.
template <class Way, std::size_t N>
Way way_of(const QComboBox& choice, const steps_way_entry<Way> (&table)[N]) {
    const auto* way = way_named(table, choice.currentData().toString().toStdString());
    return way ? way->id : table[0].id;
}

template <class Way, std::size_t N>
void add_ways(QComboBox& choice, const steps_way_entry<Way> (&table)[N]) {
    for (const auto& way : table) choice.addItem(from_utf8(way.caption), from_utf8(way.name));
}

steps_numbers numbers_at(int index) { return index == 1 ? steps_numbers::decimals : steps_numbers::fractions; }

}  // namespace

solution_steps_window::solution_steps_window(QWidget& owner) : TForm(&owner) {
    setObjectName(QStringLiteral("SolutionSteps"));
    setWindowFlag(Qt::Window);
    SetBounds(outer_bounds.left(), outer_bounds.top(), outer_bounds.width(), outer_bounds.height());
    SetCaption(from_utf8(solution_steps_window_caption));
    close_with_keys(*this);
    SetScrollRange(QSize(0, 0));

    auto* page = new QWidget(Content());
    auto* column = new QVBoxLayout(page);
    auto* controls = new QHBoxLayout;
    column->addLayout(controls);

    Method = new QComboBox(page);
    Method->setObjectName(QStringLiteral("StepsMethod"));
    for (const steps_method_entry& method : steps_methods())
        Method->addItem(from_utf8(method.caption), from_utf8(method.name));
    DeterminantBy = new QComboBox(page);
    DeterminantBy->setObjectName(QStringLiteral("StepsDeterminantBy"));
    add_ways(*DeterminantBy, determinant_ways);
    InverseBy = new QComboBox(page);
    InverseBy->setObjectName(QStringLiteral("StepsInverseBy"));
    add_ways(*InverseBy, inverse_ways);
    for (QComboBox* choice : {DeterminantBy, InverseBy}) choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    determinant_label_ = new QLabel(from_utf8(determinant_way_label), page);
    determinant_label_->setBuddy(DeterminantBy);
    inverse_label_ = new QLabel(from_utf8(inverse_way_label), page);
    inverse_label_->setBuddy(InverseBy);
    Numbers = new QComboBox(page);
    Numbers->setObjectName(QStringLiteral("StepsNumbers"));
    for (std::string_view caption : {steps_fractions_caption, steps_decimals_caption}) Numbers->addItem(from_utf8(caption));
    auto* method_label = new QLabel(from_utf8(steps_method_label), page);
    method_label->setBuddy(Method);
    auto* numbers_label = new QLabel(from_utf8(steps_numbers_label), page);
    numbers_label->setBuddy(Numbers);
    CopyLatex = new QPushButton(from_utf8(copy_steps_latex_caption), page);
    CopyLatex->setObjectName(QStringLiteral("CopyStepsLatex"));
    CopyText = new QPushButton(from_utf8(copy_steps_text_caption), page);
    CopyText->setObjectName(QStringLiteral("CopyStepsText"));
    PrintSteps = new QPushButton(from_utf8(print_steps_caption), page);
    PrintSteps->setObjectName(QStringLiteral("PrintSteps"));
    controls->addWidget(method_label);
    controls->addWidget(Method);
    controls->addSpacing(12);
    controls->addWidget(numbers_label);
    controls->addWidget(Numbers);
    controls->addStretch(1);
    controls->addWidget(CopyLatex);
    controls->addWidget(CopyText);
    controls->addWidget(PrintSteps);
    // The method's own choices in a row under it, there only for the methods that take them.
    auto* ways = new QHBoxLayout;
    column->addLayout(ways);
    ways->addWidget(determinant_label_);
    ways->addWidget(DeterminantBy);
    ways->addSpacing(12);
    ways->addWidget(inverse_label_);
    ways->addWidget(InverseBy);
    ways->addStretch(1);

    StepsText = new QTextBrowser(page);
    StepsText->setObjectName(QStringLiteral("StepsText"));
    StepsText->setOpenLinks(false);
    StepsText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Lines wrap at the window's width; a matrix wider than that scrolls sideways whole.
    StepsText->setLineWrapMode(QTextEdit::WidgetWidth);
    QFont text_font = StepsText->font();
    text_font.setPixelSize(font_height);
    StepsText->setFont(text_font);
    column->addWidget(StepsText, 1);

    page->setGeometry(QRect(QPoint(0, 0), Content()->size()));
    connect(this, &TForm::contentResized, page, [page](QSize size) { page->resize(size); });

    for (QComboBox* choice : {Method, DeterminantBy, InverseBy})
        connect(choice, &QComboBox::currentIndexChanged, this, [this] {
            run_handler([this] {
                make_steps();
                refresh();
            });
        });
    connect(Numbers, &QComboBox::currentIndexChanged, this, [this] { run_handler([this] { refresh(); }); });
    connect(CopyLatex, &QPushButton::clicked, this, [this] {
        run_handler([this] {
            QGuiApplication::clipboard()->setText(
                from_utf8(steps_latex_body(steps_, numbers_at(Numbers->currentIndex()), FormatSettings)));
        });
    });
    connect(CopyText, &QPushButton::clicked, this, [this] {
        run_handler([this] {
            QGuiApplication::clipboard()->setText(
                from_utf8(steps_text(steps_, numbers_at(Numbers->currentIndex()), FormatSettings)));
        });
    });
    connect(PrintSteps, &QPushButton::clicked, this, [this] { run_handler([this] { print(); }); });
    more_cards_ = new QTimer(this);
    more_cards_->setInterval(0);
    connect(more_cards_, &QTimer::timeout, this, [this] { add_next_card(); });
}

void solution_steps_window::keyPressEvent(QKeyEvent* event) {
    // Escape from any of its controls reaches here (none of them takes it), also where the
    // window's own keys wait for it to be the active window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    TForm::keyPressEvent(event);
}

void solution_steps_window::compute(const std::array<std::string, field_count>& texts) {
    texts_ = texts;
    trace_ = solve_trace{};
    outcome_ = solve_quietly(as_field_texts(texts_), FormatSettings, &trace_);
    make_steps();
    refresh();
}

void solution_steps_window::make_steps() {
    const steps_method method = method_of(*Method);
    const steps_ways ways = steps_method_row(method).ways;
    determinant_label_->setVisible(ways != steps_ways::none);
    DeterminantBy->setVisible(ways != steps_ways::none);
    inverse_label_->setVisible(ways == steps_ways::determinant_and_inverse);
    InverseBy->setVisible(ways == steps_ways::determinant_and_inverse);
    steps_choices choices;
    choices.determinant = way_of(*DeterminantBy, determinant_ways);
    choices.inverse = way_of(*InverseBy, inverse_ways);
    steps_ = make_solution_steps(outcome_, trace_, method, FormatSettings, choices);
    // The run's values are its doubles: no fractions to choose.
    Numbers->setEnabled(!steps_.run);
    if (form_) steps_.unknown_names = form_->grid->undo_steps().names().all();
}

void solution_steps_window::follow(TForm1& form) {
    form_ = &form;
    follow_fields(form, *this, [this, &form] {
        if (!isVisible()) return;
        const QScrollBar* bar = StepsText->verticalScrollBar();
        const int at = bar->value();
        compute(form.FieldTexts());
        // Where the reader was stays where it was, as far as the first cards reach: the
        // rest come from the event loop as when the window opened, so typing never waits.
        StepsText->verticalScrollBar()->setValue(at);
    });
}

void solution_steps_window::show_steps(const std::array<std::string, field_count>& texts) {
    compute(texts);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    StepsText->setFocus();
}

void solution_steps_window::refresh() {
    cards_ = steps_html_cards(steps_, numbers_at(Numbers->currentIndex()), FormatSettings);
    std::string first;
    next_card_ = 0;
    while (next_card_ < cards_.size() && (next_card_ == 0 || first.size() + cards_[next_card_].size() <= first_view_bytes))
        first += cards_[next_card_++];
    StepsText->setHtml(from_utf8(first));
    if (all_cards_shown())
        more_cards_->stop();
    else
        more_cards_->start();
}

void solution_steps_window::add_next_card() {
    if (all_cards_shown()) {
        more_cards_->stop();
        return;
    }
    QTextCursor end(StepsText->document());
    end.movePosition(QTextCursor::End);
    // Inserted HTML joins its first paragraph to the block at the cursor, in that block's
    // format: a block of the title's own format first, so that it stays a paragraph apart.
    const QString card = from_utf8(cards_[next_card_++]);
    QTextDocument parsed;
    parsed.setHtml(card);
    end.insertBlock(parsed.firstBlock().blockFormat(), parsed.firstBlock().charFormat());
    end.insertHtml(card);
    if (all_cards_shown()) more_cards_->stop();
}

void solution_steps_window::add_all_cards() {
    while (!all_cards_shown()) add_next_card();
}

void solution_steps_window::print() {
    add_all_cards();
    print_document(*StepsText->document(), *this, from_utf8(solution_steps_window_caption), from_utf8(print_steps_caption));
}

QAction* add_solution_steps_action(TForm1& form) {
    QAction* action = add_command_action(form, command_id::solution_steps);
    QObject::connect(action, &QAction::triggered, &form, [&form] {
        run_handler([&form] {
            auto* window = form.findChild<solution_steps_window*>(QString(), Qt::FindDirectChildrenOnly);
            if (!window) {
                window = new solution_steps_window(form);
                window->follow(form);
            }
            window->show_steps(form.FieldTexts());
        });
    });
    return action;
}
