/*
 * Drives the practice window: the learner's row operations go to a practice_session, and the
 * window is redrawn from what the session then holds. Buttons and Enter keys lead to small
 * handlers that change the session, call refresh() to rebuild the cards, list and row fields, and
 * then say() to put the result into words. A chosen, typed or suggested operation ends in
 * apply_operation(), which may leave the changed row open for the learner to work out; check_row()
 * and fill_row() deal with that open row. The session is optional, since a system may give none,
 * so handlers test it before use.
 */
#include "practice_window.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

#include "closing_keys.h"
#include "handler.h"
#include "number_text.h"
#include "print_support.h"
#include "qt_text.h"
#include "steps/answer_check.h"
#include "steps/cards.h"
#include "steps/practice_texts.h"
#include "steps/steps_texts.h"
#include "steps/writers.h"
#include "unit1.h"
#include "window/commands.h"
#include "window_action.h"

namespace {

// Left, top, width and height, in that order: the window starts at (240, 60) and is 1180 by 860.
constexpr QRect outer_bounds(240, 60, 1180, 860);
constexpr int font_height = 16;

// The parent owns the button. Auto-default is off so that, in a dialog, Enter pressed in a field
// does not also press a button; the fields have their own returnPressed handlers.
QPushButton* button(QWidget* parent, const char* name, std::string_view caption) {
    auto* b = new QPushButton(from_utf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Ties the label to its field twice: as buddy, for a mnemonic in the text, and as the field's
// accessible name, so a screen reader announces the field by the same words that stand beside it.
QLabel* label_for(QWidget* parent, std::string_view text, QWidget* buddy) {
    auto* l = new QLabel(from_utf8(text), parent);
    l->setBuddy(buddy);
    buddy->setAccessibleName(from_utf8(text));
    return l;
}

// Indexed by the current index of Kind, so the order must match the captions added to that box in
// the constructor: 0 swaps, 1 scales, 2 adds. Reordering one without the other would apply the
// wrong operation.
constexpr row_operation::kind kinds[] = {row_operation::kind::swap, row_operation::kind::scale, row_operation::kind::add};

}  // namespace

// Builds the controls first and connects them afterwards, so filling the boxes here runs no
// handler. No session exists yet; show_practice() starts one.
practice_window::practice_window(QWidget& owner) : TForm(&owner) {
    setObjectName(QStringLiteral("Practice"));
    // With an owner as parent a widget would be drawn inside it; this flag makes it a window of
    // its own, while it stays the owner's child, which is how add_practice_action() finds it
    // again.
    setWindowFlag(Qt::Window);
    SetBounds(outer_bounds.left(), outer_bounds.top(), outer_bounds.width(), outer_bounds.height());
    SetCaption(from_utf8(practice_window_caption));
    close_with_keys(*this);
    SetScrollRange(QSize(0, 0));

    auto* page = new QWidget(Content());
    auto* column = new QVBoxLayout(page);

    // The cards: a list to go back to any of them, and the cards themselves.
    auto* cards_row = new QHBoxLayout;
    column->addLayout(cards_row, 1);
    Cards = new QListWidget(page);
    Cards->setObjectName(QStringLiteral("PracticeCards"));
    Cards->setAccessibleName(from_utf8(practice_cards_label));
    Cards->setMaximumWidth(260);
    CardsText = new QTextBrowser(page);
    CardsText->setObjectName(QStringLiteral("PracticeCardsText"));
    CardsText->setOpenLinks(false);
    CardsText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A matrix row has to stay on one line to keep its columns readable; a wide one scrolls
    // sideways instead of breaking.
    CardsText->setLineWrapMode(QTextEdit::NoWrap);
    QFont text_font = CardsText->font();
    text_font.setPixelSize(font_height);
    CardsText->setFont(text_font);
    // The copies and the print stand under the list of the cards they export: the bar of
    // moves below has no room left for them on a screen 1366 pixels wide.
    auto* cards_column = new QVBoxLayout;
    cards_column->addWidget(Cards, 1);
    cards_row->addLayout(cards_column);
    cards_row->addWidget(CardsText, 1);

    Verdict = new QLabel(page);
    Verdict->setObjectName(QStringLiteral("PracticeVerdict"));
    Verdict->setWordWrap(true);
    Verdict->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont verdict_font = Verdict->font();
    verdict_font.setPixelSize(font_height);
    Verdict->setFont(verdict_font);
    column->addWidget(Verdict);

    // The operation bar.
    auto* bar = new QHBoxLayout;
    column->addLayout(bar);
    Kind = new QComboBox(page);
    Kind->setObjectName(QStringLiteral("PracticeKind"));
    for (const std::string_view caption : {practice_swap_caption, practice_scale_caption, practice_add_caption})
        Kind->addItem(from_utf8(caption));
    Kind->setAccessibleName(from_utf8(practice_add_caption));
    Row = new QSpinBox(page);
    Row->setObjectName(QStringLiteral("PracticeRow"));
    Other = new QSpinBox(page);
    Other->setObjectName(QStringLiteral("PracticeOther"));
    Factor = new QLineEdit(page);
    Factor->setObjectName(QStringLiteral("PracticeFactor"));
    Factor->setMaximumWidth(120);
    Apply = button(page, "PracticeApply", practice_apply_caption);
    bar->addWidget(Kind);
    bar->addWidget(label_for(page, practice_row_label, Row));
    bar->addWidget(Row);
    bar->addWidget(label_for(page, practice_other_label, Other));
    bar->addWidget(Other);
    bar->addWidget(label_for(page, practice_factor_label, Factor));
    bar->addWidget(Factor);
    bar->addWidget(Apply);
    bar->addSpacing(16);
    Typed = new QLineEdit(page);
    Typed->setObjectName(QStringLiteral("PracticeTyped"));
    Typed->setPlaceholderText(from_utf8(practice_typed_placeholder));
    bar->addWidget(label_for(page, practice_typed_label, Typed));
    bar->addWidget(Typed, 1);
    ByHand = new QCheckBox(from_utf8(practice_by_hand_caption), page);
    ByHand->setObjectName(QStringLiteral("PracticeByHand"));
    bar->addWidget(ByHand);

    // The changed row's fields, while the learner works it out.
    RowBar = new QWidget(page);
    RowBar->setObjectName(QStringLiteral("PracticeRowBar"));
    auto* row_layout = new QHBoxLayout(RowBar);
    row_layout->setContentsMargins(0, 0, 0, 0);
    auto* row_label = new QLabel(from_utf8(practice_row_fields_label), RowBar);
    row_label->setObjectName(QStringLiteral("PracticeRowLabel"));
    row_layout->addWidget(row_label);
    // One field for each column the largest system can have, made once and reused; refresh() shows
    // as many as the current system needs. Object names count from 1, so field 0 is
    // "PracticeEntry1".
    for (std::size_t j = 0; j < y_column + 1; ++j) {
        auto* entry = new QLineEdit(RowBar);
        entry->setObjectName(QStringLiteral("PracticeEntry%1").arg(j + 1));
        entry->setMaximumWidth(90);
        row_layout->addWidget(entry);
        Entries.push_back(entry);
        connect(entry, &QLineEdit::returnPressed, this, [this] { run_handler([this] { check_row(); }); });
        // textEdited comes from the user's typing and not from setText() or clear(), so the mark
        // of a wrong entry goes as soon as the learner changes it, but not when refresh() touches
        // the field.
        connect(entry, &QLineEdit::textEdited, entry, [entry] { entry->setStyleSheet(QString()); });
    }
    CheckRow = button(RowBar, "PracticeCheckRow", practice_check_row_caption);
    RightValues = button(RowBar, "PracticeRightValues", practice_right_values_caption);
    FillRow = button(RowBar, "PracticeFillRow", practice_fill_row_caption);
    row_layout->addWidget(CheckRow);
    row_layout->addWidget(RightValues);
    row_layout->addWidget(FillRow);
    row_layout->addStretch(1);
    column->addWidget(RowBar);

    // Moves, the taught rule, the answer, the copies.
    auto* moves = new QHBoxLayout;
    column->addLayout(moves);
    Undo = button(page, "PracticeUndo", practice_undo_caption);
    Redo = button(page, "PracticeRedo", practice_redo_caption);
    Method = new QComboBox(page);
    Method->setObjectName(QStringLiteral("PracticeMethod"));
    // The caption is what the learner sees; the method's name is kept as the item's data, and
    // method() looks the method up by it. The order of the items therefore carries no meaning.
    for (const steps_method id : {steps_method::gauss_jordan, steps_method::gauss})
        Method->addItem(from_utf8(steps_method_row(id).caption), from_utf8(steps_method_row(id).name));
    Hint = button(page, "PracticeHint", practice_hint_caption);
    NextStep = button(page, "PracticeNextStep", practice_next_step_caption);
    Solution = button(page, "PracticeSolution", practice_solution_caption);
    CopyLatex = button(page, "PracticeCopyLatex", copy_steps_latex_caption);
    CopyText = button(page, "PracticeCopyText", copy_steps_text_caption);
    PrintSteps = button(page, "PracticePrint", print_steps_caption);
    moves->addWidget(Undo);
    moves->addWidget(Redo);
    moves->addSpacing(16);
    moves->addWidget(label_for(page, practice_method_label, Method));
    moves->addWidget(Method);
    moves->addWidget(Hint);
    moves->addWidget(NextStep);
    moves->addWidget(Solution);
    moves->addStretch(1);
    // Capped at the list's own maximum width, so a long caption does not widen the column and take
    // room from the cards.
    for (QPushButton* copy : {CopyLatex, CopyText, PrintSteps}) {
        copy->setMaximumWidth(Cards->maximumWidth());
        cards_column->addWidget(copy);
    }

    auto* answer_row = new QHBoxLayout;
    column->addLayout(answer_row);
    CheckAnswer = button(page, "PracticeCheckAnswer", practice_check_answer_caption);
    Answer = new QLineEdit(page);
    Answer->setObjectName(QStringLiteral("PracticeAnswer"));
    Answer->setPlaceholderText(from_utf8(practice_answer_placeholder));
    Check = button(page, "PracticeCheck", practice_check_caption);
    answer_row->addWidget(CheckAnswer);
    answer_row->addWidget(label_for(page, practice_answer_label, Answer));
    answer_row->addWidget(Answer, 1);
    answer_row->addWidget(Check);

    // The page is in no layout of its parent, so it gets its size once here and then follows
    // contentResized. With the page as context object, the connection ends when the page is
    // destroyed.
    page->setGeometry(QRect(QPoint(0, 0), Content()->size()));
    connect(this, &TForm::contentResized, page, [page](QSize size) { page->resize(size); });

    // Leaves open just the inputs the operation uses: scaling has no second row, swapping has no
    // factor, adding needs both.
    const auto kind_changed = [this] {
        const row_operation::kind k = kinds[Kind->currentIndex()];
        Other->setEnabled(k != row_operation::kind::scale);
        Factor->setEnabled(k != row_operation::kind::swap);
        Kind->setAccessibleName(Kind->currentText());
    };
    connect(Kind, &QComboBox::currentIndexChanged, this, kind_changed);
    // Index 2 is the adding of a multiple of another row, for which both the second row and the
    // factor are enabled.
    Kind->setCurrentIndex(2);
    kind_changed();
    const auto chosen = [this] {
        run_handler([this] {
            if (!session_) return;
            // The boxes count rows from 1 and the session from 0, so row 2 in the box is index 1.
            // A reading that fails gives its error, and one that succeeds may still be refused by
            // the session; both reach apply_operation() as the same kind of refusal.
            const operation_reading r =
                chosen_operation(kinds[Kind->currentIndex()], static_cast<std::size_t>(Row->value() - 1),
                                 static_cast<std::size_t>(Other->value() - 1), Factor->text().toStdString(),
                                 session_->current().rows, FormatSettings);
            apply_operation(r.read() ? session_->apply(r.operations) : std::optional<std::string>(r.error));
        });
    };
    connect(Apply, &QPushButton::clicked, this, chosen);
    connect(Factor, &QLineEdit::returnPressed, this, chosen);
    connect(Typed, &QLineEdit::returnPressed, this, [this] {
        run_handler([this] {
            if (!session_) return;
            const auto refused = session_->apply(Typed->text().toStdString(), FormatSettings);
            // Cleared only once the session has accepted the text; a refused operation stays in
            // the line to be corrected.
            if (!refused) Typed->clear();
            apply_operation(refused);
        });
    });
    connect(CheckRow, &QPushButton::clicked, this, [this] { run_handler([this] { check_row(); }); });
    connect(RightValues, &QPushButton::clicked, this, [this] { run_handler([this] { show_right_values(); }); });
    connect(FillRow, &QPushButton::clicked, this, [this] { run_handler([this] { fill_row(); }); });
    connect(Undo, &QPushButton::clicked, this, [this] {
        run_handler([this] {
            if (!session_) return;
            session_->undo();
            refresh();
            say(std::string(practice_undone_text));
        });
    });
    connect(Redo, &QPushButton::clicked, this, [this] {
        run_handler([this] {
            if (!session_) return;
            session_->redo();
            refresh();
            say(std::string(practice_redone_text));
        });
    });
    connect(Cards, &QListWidget::currentRowChanged, this, [this](int row) {
        run_handler([this, row] {
            // A list row equals the number of steps in effect, so the row at position() asks for
            // no move. Row -1 means that no card is selected.
            if (!session_ || row < 0 || static_cast<std::size_t>(row) == session_->position()) return;
            if (static_cast<std::size_t>(row) > session_->steps().size()) return;
            session_->go_to(static_cast<std::size_t>(row));
            refresh();
            // Row 0 is the system before any step; row 3 is the state after step 3, so the number
            // can be spoken as it is.
            say(row == 0 ? std::string(practice_back_to_start) : std::string(practice_back_to_step) + std::to_string(row) + ".");
        });
    });
    connect(Hint, &QPushButton::clicked, this, [this] { run_handler([this] { hint(); }); });
    connect(NextStep, &QPushButton::clicked, this, [this] { run_handler([this] { next_step(); }); });
    connect(Solution, &QPushButton::clicked, this, [this] { run_handler([this] { show_solution(); }); });
    // Checks nothing yet: it takes the learner to the answer line with the old answer selected, so
    // typing replaces it. Check or Enter there does the checking.
    connect(CheckAnswer, &QPushButton::clicked, this, [this] {
        Answer->setFocus();
        Answer->selectAll();
    });
    connect(Check, &QPushButton::clicked, this, [this] { run_handler([this] { check_answer(); }); });
    connect(Answer, &QLineEdit::returnPressed, this, [this] { run_handler([this] { check_answer(); }); });
    connect(CopyText, &QPushButton::clicked, this, [this] {
        run_handler([this] { QGuiApplication::clipboard()->setText(from_utf8(cards_text())); });
    });
    connect(CopyLatex, &QPushButton::clicked, this, [this] {
        run_handler([this] {
            if (!session_) return;
            // LaTeX needs a notation of its own, so this copy builds its cards here instead of
            // going through cards_text(), which uses the plain one.
            const auto f = latex_notation_for(steps_numbers::fractions, FormatSettings);
            QGuiApplication::clipboard()->setText(from_utf8(write_latex(practice_cards(*session_, *f), false)));
        });
    });
    connect(PrintSteps, &QPushButton::clicked, this, [this] { run_handler([this] { print(); }); });
}

// Gets the key when the focused control has left it unhandled. Escape with a modifier, like other
// keys, goes on to the base class.
void practice_window::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    TForm::keyPressEvent(event);
}

// The same texts keep the running session, so closing and reopening the window loses no steps.
// Changed texts start afresh, and so does a missing session, even on the same texts.
void practice_window::show_practice(const std::array<std::string, field_count>& texts) {
    if (!session_ || texts != texts_) start(texts);
    // Takes away the minimized bit alone, so a maximized window comes back maximized; show() by
    // itself would leave a minimized window minimized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    Typed->setFocus();
}

// Solves the fields with a trace and lets start_practice() make either a session or the reason why
// there is none. The old session is replaced in both cases, so a system that cannot be practised
// does not leave the previous one on show.
void practice_window::start(const std::array<std::string, field_count>& texts) {
    texts_ = texts;
    solve_trace trace;
    const solve_outcome outcome = solve_quietly(as_field_texts(texts_), FormatSettings, &trace);
    practice_start started = start_practice(outcome, trace, FormatSettings);
    session_ = std::move(started.session);
    // Must come before refresh(), which would otherwise put the previous system's solution below
    // the new cards.
    solution_html_.clear();
    refresh();
    say(session_ ? std::string(practice_started_text) : started.reason);
}

// Falls back to Gauss-Jordan when the stored name matches no known method, so callers get a usable
// method in any case.
steps_method practice_window::method() const {
    const steps_method_entry* row = steps_method_named(Method->currentData().toString().toStdString());
    return row ? row->id : steps_method::gauss_jordan;
}

// The text and the accessible name are set before the event is sent, so a screen reader that asks
// for the name on hearing it gets the new verdict.
void practice_window::say(const std::string& text) {
    Verdict->setText(from_utf8(text));
    Verdict->setAccessibleName(from_utf8(text));
    // The verdict is news wherever the focus is.
    QAccessibleEvent event(Verdict, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

// Takes the result of session_->apply(): a value is the reason for a refusal, and nothing means
// the step was made. Callers must have a session. After a refusal the cards and fields stay as
// they were.
void practice_window::apply_operation(const std::optional<std::string>& refusal) {
    if (refusal) {
        say(std::string(practice_refused_prefix) + *refusal + ".");
        return;
    }
    // The solution shown was worked out for the state before this step, so it no longer continues
    // from the last card.
    solution_html_.clear();
    const practice_step& step = *session_->last();
    notation f(steps_numbers::fractions, FormatSettings);
    std::string ops;
    // A step may hold several operations; they are joined with ", ", with no separator before the
    // first.
    for (const row_operation& op : step.operations) ops += (ops.empty() ? "" : ", ") + row_operation_text(f, op);
    // A swap has no arithmetic to work out, so its row is not opened even with ByHand checked; the
    // step's first operation decides. The row must be opened before refresh(), which shows the row
    // fields according to awaiting_row().
    if (ByHand->isChecked() && step.operations.front().what != row_operation::kind::swap) session_->open_row();
    refresh();
    if (awaiting_row()) {
        say(std::string(practice_step_word) + std::to_string(session_->position()) + ": " + ops + ". " + std::string(practice_work_out_prefix) +
            f.row(step.row) + std::string(practice_work_out_suffix));
        Entries.front()->setFocus();
    } else {
        say(std::string(practice_step_word) + std::to_string(session_->position()) + ": " + ops + ". " + standing_lines(standing_of(*session_), f).front());
    }
}

// Hands the typed row to the session, which judges it entry by entry. There are three ends: a
// refused row, a right row, and a row with wrong entries, which stays on show for another try.
void practice_window::check_row() {
    if (!session_ || !awaiting_row()) return;
    std::vector<std::string> entries;
    // Reads just the fields in use; the hidden ones past the current columns may hold old text.
    for (std::size_t j = 0; j < session_->current().columns; ++j) entries.push_back(Entries[j]->text().toStdString());
    // A refusal returns before refresh(), so what the learner typed stays in the fields.
    if (const auto refused = session_->type_row(entries, FormatSettings)) {
        say(std::string(practice_row_refused_prefix) + *refused + ".");
        return;
    }
    const practice_step& step = *session_->last();
    notation f(steps_numbers::fractions, FormatSettings);
    std::string verdict = typed_row_lines(step, f).front();
    if (step.typed_right()) {
        refresh();
        // With the row right, the verdict is followed by where the system now stands, and the
        // focus goes back to the operation line for the next move.
        say(verdict + " " + standing_lines(standing_of(*session_), f).front());
        Typed->setFocus();
        return;
    }
    refresh();
    say(verdict + " " + std::string(practice_correct_text) + "«" + std::string(practice_fill_row_caption) + "».");
    // Runs after refresh() has marked the wrong entries, and stops at the first: with entries 2
    // and 4 wrong, the focus goes to entry 2 with its text selected for overtyping.
    for (std::size_t j = 0; j < step.typed.size(); ++j)
        if (!step.typed[j].right) {
            Entries[j]->setFocus();
            Entries[j]->selectAll();
            break;
        }
}

// Just tells the values of the last step's row: neither the session nor the fields change, so an
// open row still waits for the learner. fill_row() is the one that enters them.
void practice_window::show_right_values() {
    if (!session_ || !session_->last()) return;
    notation f(steps_numbers::fractions, FormatSettings);
    say(right_values_line(*session_->last(), f));
}

// The session completes the open row itself; refresh() then redraws the cards and row fields from
// the result.
void practice_window::fill_row() {
    if (!session_ || !awaiting_row()) return;
    session_->fill_in();
    refresh();
    notation f(steps_numbers::fractions, FormatSettings);
    say(typed_row_lines(*session_->last(), f).back() + " " + standing_lines(standing_of(*session_), f).front());
    Typed->setFocus();
}

// Also words the case where the method has no further operation, which next_step() relies on.
void practice_window::hint() {
    if (!session_) return;
    notation f(steps_numbers::fractions, FormatSettings);
    say(std::string(practice_hint_prefix) + practice_hint_line(practice_hint(*session_, method()), method(), f));
}

// Makes the very operation hint() would name, for the same method. It goes through
// apply_operation() like the learner's own, so with ByHand checked the arithmetic is still left to
// the learner.
void practice_window::next_step() {
    if (!session_) return;
    const auto next = practice_hint(*session_, method());
    if (!next) {
        hint();
        return;
    }
    apply_operation(session_->apply({*next}));
}

// Works out the cards by the chosen method and keeps them as HTML for refresh() to place below the
// learner's own. No step is added to the session.
void practice_window::show_solution() {
    if (!session_) return;
    notation f(steps_numbers::fractions, FormatSettings);
    const std::vector<card> cards = practice_solution_cards(*session_, method(), f);
    // Emptied first, so a second press, perhaps with another method, replaces the solution instead
    // of adding to it.
    solution_html_.clear();
    for (const std::string& c : write_html(cards)) solution_html_ += c;
    refresh();
    say(cards.front().title + ": " + std::string(practice_solution_below));
}

void practice_window::check_answer() {
    if (!session_) return;
    // The answer is tested against the starting system, not the current one, so it can be checked
    // at any point in the work. The leading :: is needed because the member of the same name hides
    // the free function.
    const answer_check c = ::check_answer(Answer->text().toStdString(), session_->start(), session_->unknowns(), FormatSettings);
    say(answer_check_words(c));
}

// Takes the session's cards alone; a solution shown below them is not part of the copied text.
std::string practice_window::cards_text() const {
    if (!session_) return {};
    notation f(steps_numbers::fractions, FormatSettings);
    return write_text(practice_cards(*session_, f));
}

// Rebuilds the cards, the list and the row fields from the session, so it must run after the
// session has changed. It leaves the verdict alone; callers set that with say().
void practice_window::refresh() {
    // Clearing the list and selecting a row would emit currentRowChanged, whose handler moves the
    // session and calls refresh() again. The signals stay blocked until this method returns.
    const QSignalBlocker quiet(Cards);
    Cards->clear();
    if (!session_) {
        CardsText->clear();
        RowBar->setVisible(false);
        return;
    }
    const practice_session& s = *session_;
    notation f(steps_numbers::fractions, FormatSettings);
    const std::vector<card> cards = practice_cards(s, f);
    std::string html;
    for (const std::string& c : write_html(cards)) html += c;
    CardsText->setHtml(from_utf8(html + solution_html_));
    // The list: the system, every step made (the undone ones too, to redo up to them).
    Cards->addItem(from_utf8(practice_start_card));
    // Step k stands at list row k + 1, after the starting card. With 3 steps and position 1, step
    // 1 is drawn normally, steps 2 and 3 are greyed as undone, and row 1 is selected.
    for (std::size_t k = 0; k < s.steps().size(); ++k) {
        std::string ops;
        for (const row_operation& op : s.steps()[k].operations) ops += (ops.empty() ? "" : ", ") + row_operation_text(f, op);
        auto* item = new QListWidgetItem(from_utf8(std::string(practice_step_word) + std::to_string(k + 1) + ": " + ops), Cards);
        if (k >= s.position()) item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
    Cards->setCurrentRow(static_cast<int>(s.position()));
    // The card in the view is the last one in effect, its text what a screen reader reads.
    CardsText->setAccessibleDescription(from_utf8(write_text({cards[s.position()], cards.back()})));
    // Scrolls to the end, so the newest card, or the solution when there is one, is in view.
    CardsText->moveCursor(QTextCursor::End);

    const int rows = static_cast<int>(s.current().rows);
    for (QSpinBox* box : {Row, Other}) {
        // Rows are numbered from 1; a system with no rows gets the range 0 to 0. The box pulls its
        // value into the new range, so 3 becomes 2 when two rows are left.
        box->setRange(rows > 0 ? 1 : 0, rows);
    }
    Undo->setEnabled(s.can_undo());
    Redo->setEnabled(s.can_redo());
    RowBar->setVisible(awaiting_row());
    for (std::size_t j = 0; j < Entries.size(); ++j) {
        // The last column is Y: with 3 columns, fields 0 and 1 stand for the unknowns, field 2 for
        // Y, and the rest are hidden. A used field also means there is a last step, so reading it
        // below is valid.
        const bool used = awaiting_row() && j < s.current().columns;
        Entries[j]->setVisible(used);
        if (!used) continue;
        const practice_step& step = *s.last();
        const bool typed = j < step.typed.size();
        // A newly opened row has no typed entries, so text left from an earlier step is cleared.
        // After a wrong try the entries exist and their text is kept for correcting.
        if (!typed) Entries[j]->clear();
        Entries[j]->setAccessibleName(from_utf8(row_entry_name(step, j, f)));
        Entries[j]->setPlaceholderText(from_utf8(j + 1 == s.current().columns ? std::string("Y") : f.unknown(j)));
        // A wrong entry is marked until it is typed again.
        Entries[j]->setStyleSheet(typed && !step.typed[j].right ? QStringLiteral("QLineEdit { background: #ffd6d6; }") : QString());
    }
}

// Prints the document in the view, so unlike the copies it includes the solution when one is
// shown.
void practice_window::print() {
    if (!session_) return;
    print_document(*CardsText->document(), *this, from_utf8(practice_window_caption), from_utf8(print_steps_caption));
}

QAction* add_practice_action(TForm1& form) {
    QAction* action = add_command_action(form, command_id::practice);
    QObject::connect(action, &QAction::triggered, &form, [&form] {
        run_handler([&form] {
            // The window is made on first use and found again among the form's direct children, so
            // later calls return to the same session. The fields are read at each trigger, and
            // show_practice() decides whether they call for a new start.
            auto* window = form.findChild<practice_window*>(QString(), Qt::FindDirectChildrenOnly);
            if (!window) window = new practice_window(form);
            window->show_practice(form.FieldTexts());
        });
    });
    return action;
}
