#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "form.h"
#include "grid.h"
#include "steps/practice_session.h"

class QAction;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTextBrowser;
class QWidget;
class TForm1;

// "Решаю сам…": a non-modal window where the learner does the row operations and, by
// choice, the arithmetic, on the fields' system as it stood when the window was opened.
// The cards so far, an operation bar (the three operations with their rows and factor, and
// a line for the operation typed whole; Enter applies), the changed row's fields, undo and
// redo to any earlier card, the hint, the next step and the solution by the taught rule,
// an answer checked, the copies and print. Every verdict is also the text of one label
// that a screen reader is told of. Escape and Ctrl+W close it; no field changes.
class practice_window : public TForm {
    Q_OBJECT

public:
    explicit practice_window(QWidget& owner);

    // A new session on these texts, unless the one shown is on the same system.
    void show_practice(const std::array<std::string, field_count>& texts);

    QListWidget* Cards;
    QTextBrowser* CardsText;
    QComboBox* Kind;
    QSpinBox* Row;
    QSpinBox* Other;
    QLineEdit* Factor;
    QPushButton* Apply;
    QLineEdit* Typed;
    QCheckBox* ByHand;
    QWidget* RowBar;
    std::vector<QLineEdit*> Entries;
    QPushButton* CheckRow;
    QPushButton* RightValues;
    QPushButton* FillRow;
    QPushButton* Undo;
    QPushButton* Redo;
    QComboBox* Method;
    QPushButton* Hint;
    QPushButton* NextStep;
    QPushButton* Solution;
    QPushButton* CheckAnswer;
    QLineEdit* Answer;
    QPushButton* Check;
    QPushButton* CopyLatex;
    QPushButton* CopyText;
    QPushButton* PrintSteps;
    // The last verdict or message, in words.
    QLabel* Verdict;

    const practice_session* session() const { return session_ ? &*session_ : nullptr; }
    // The row fields wait for the learner's row.
    bool awaiting_row() const { return session_ && session_->last() && session_->last()->open; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void start(const std::array<std::string, field_count>& texts);
    void apply_operation(const std::optional<std::string>& refusal);
    void check_row();
    void show_right_values();
    void fill_row();
    void hint();
    void next_step();
    void show_solution();
    void check_answer();
    void refresh();
    void say(const std::string& text);
    steps_method method() const;
    std::string cards_text() const;
    void print();

    std::array<std::string, field_count> texts_;
    std::optional<practice_session> session_;
    // "Показать решение": the rule's cards below the learner's until the next change.
    std::string solution_html_;
};

// The window-wide item "Решаю сам…" with its key from the table of commands, for the
// fields' menu: shows the form's one practice window.
QAction* add_practice_action(TForm1& form);
