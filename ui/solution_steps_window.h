#pragma once

#include <array>
#include <string>
#include <vector>

#include "steps/solution_steps.h"
#include "answer/solve_outcome.h"
#include "form.h"
#include "grid.h"

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTextBrowser;
class QTimer;
class TForm1;

// The solution step by step: a non-modal window of cards (selectable text), the method and
// the numbers' form to choose, the steps copied as LaTeX or as text, and printed. It shows
// the steps of the fields as they stand when it is opened, from one solve of them, and
// changes no field. Escape and Ctrl+W close it.
class solution_steps_window : public TForm {
    Q_OBJECT

public:
    explicit solution_steps_window(QWidget& owner);

    // Solves the texts once and shows their steps, the window in front.
    void show_steps(const std::array<std::string, field_count>& texts);
    // From now on, while it is shown, the steps follow the form's fields after a pause in
    // typing (recomputed where they are, the window left where it is).
    void follow(TForm1& form);

    QComboBox* Method;
    // Beside the method, shown for the methods that take them: how determinants are
    // worked out, how the inverse is found.
    QComboBox* DeterminantBy;
    QComboBox* InverseBy;
    QComboBox* Numbers;
    QPushButton* CopyLatex;
    QPushButton* CopyText;
    QPushButton* PrintSteps;
    QTextBrowser* StepsText;

    // The steps shown, for the copies and the tests.
    const solution_steps& steps() const { return steps_; }
    // Whether every card is in the view: the first ones show at once, the rest follow card
    // by card from the event loop, so that a long solution opens quickly.
    bool all_cards_shown() const { return next_card_ == cards_.size(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void compute(const std::array<std::string, field_count>& texts);
    void make_steps();
    void refresh();
    void add_next_card();
    void add_all_cards();
    void print();

    // The form whose grid names the unknowns (a system typed as equations), once followed.
    TForm1* form_ = nullptr;
    // The solve's trace holds views into these texts.
    std::array<std::string, field_count> texts_;
    solve_outcome outcome_;
    solve_trace trace_;
    solution_steps steps_;
    std::vector<std::string> cards_;
    std::size_t next_card_ = 0;
    QTimer* more_cards_;
    QLabel* determinant_label_;
    QLabel* inverse_label_;
};

// The window-wide item "Решение по шагам…" with its key from the table of commands, for
// the fields' menu: shows the form's one steps window.
QAction* add_solution_steps_action(TForm1& form);
