#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "answer/solve_command.h"
#include "answer/solve_outcome.h"
#include "number_text.h"
#include "steps/card.h"
#include "steps/methods.h"
#include "steps/notation.h"
#include "steps/practice_reading.h"
#include "steps/row_operations.h"
#include "steps/solution_steps.h"

// A learner's own elimination: the row operations the learner chooses, the exact matrix
// after each, the learner's typed rows checked entry by entry, undo and redo to any earlier
// card, where the matrix stands, and the taught rule's hint from wherever the learner is.
// Any order of valid operations is accepted; only the arithmetic is checked, exactly.
//
// Bounded as the steps are: it starts only from a system whose steps can be written; an
// operation that would give an entry of more than practice_entry_digits digits, or take
// the session past practice_step_limit steps or practice_text_budget digits in all its
// matrices, is refused with the reason and changes nothing.
inline constexpr std::size_t practice_entry_digits = 400;
inline constexpr std::size_t practice_step_limit = 1000;
inline constexpr std::size_t practice_text_budget = steps_text_budget;

// One entry of a row the learner typed, as typed, and whether it is the exact value.
struct typed_entry {
    std::string text;
    bool right = false;
};

struct practice_step {
    // One operation, or a scale and an addition typed as one ("R2 ← 3R2 − 2R1").
    std::vector<row_operation> operations;
    step_matrix after;
    std::vector<bool> changed_rows;
    // The row the learner may work out by hand: the first operation's.
    std::size_t row = 0;
    // The learner's last typed row, one entry per column; empty when none was typed.
    std::vector<typed_entry> typed;
    // The learner asked for the row to be filled in.
    bool filled_in = false;
    // The learner is still working the row out: the cards do not give it away.
    bool open = false;

    bool typed_right() const {
        for (const typed_entry& e : typed)
            if (!e.right) return false;
        return !typed.empty();
    }
};

// Where the matrix stands, A's columns read: each non-zero row's first non-zero entry right
// of the one above and the zero rows last (echelon); besides, each such entry 1 and alone
// in its column (reduced).
enum class practice_form { none, echelon, reduced };
std::string_view practice_form_name(practice_form form);  // "none", "echelon", "reduced"
practice_form form_of(const step_matrix& m, std::size_t unknowns);

class practice_session {
public:
    practice_session(step_matrix start, std::size_t unknowns, std::vector<std::string> unknown_names);

    const step_matrix& start() const { return start_; }
    std::size_t unknowns() const { return unknowns_; }
    const std::vector<std::string>& unknown_names() const { return names_; }
    // Every step made, those undone after position() included (redo brings them back).
    const std::vector<practice_step>& steps() const { return steps_; }
    // How many steps are in effect: 0 is the start.
    std::size_t position() const { return position_; }
    const step_matrix& current() const { return position_ == 0 ? start_ : steps_[position_ - 1].after; }
    // The last step in effect, if any.
    const practice_step* last() const { return position_ == 0 ? nullptr : &steps_[position_ - 1]; }

    // The operations applied as one step, after the steps in effect (those undone are
    // dropped). Refused, with the reason and nothing changed, beyond the bounds.
    std::optional<std::string> apply(const std::vector<row_operation>& operations);
    // The same from a typed operation, or a chosen one with its typed factor.
    std::optional<std::string> apply(std::string_view text, const TFormatSettings& settings);

    bool can_undo() const { return position_ > 0; }
    bool can_redo() const { return position_ < steps_.size(); }
    void undo() { if (can_undo()) --position_; }
    void redo() { if (can_redo()) ++position_; }
    // Back (or forth) to the card after `position` steps.
    void go_to(std::size_t position) { if (position <= steps_.size()) position_ = position; }
    // The steps undone are forgotten: redo has nothing left.
    void drop_redo();

    // The learner's row after the last step, entries separated by blanks, a "|" before Y
    // allowed: each entry compared with the exact one and kept on the step. Refused (the
    // message names the entry) when an entry is no number or their count is not the row's.
    std::optional<std::string> type_row(std::string_view row, const TFormatSettings& settings);
    std::optional<std::string> type_row(const std::vector<std::string>& entries, const TFormatSettings& settings);
    // The learner gives up on the row: it is shown as computed.
    void fill_in();
    // The last step's row is the learner's to work out: hidden on the cards until it is
    // typed right or filled in.
    void open_row();

private:
    step_matrix start_;
    std::size_t unknowns_;
    std::vector<std::string> names_;
    std::vector<practice_step> steps_;
    std::size_t position_ = 0;
};

// One operation as typed, perhaps followed by "= ROW", the learner's row after it
// ("R2 - 2R1 = 0 -3 5 | 1"): applied and the row checked; or why not, and then nothing is
// applied. The terminal's --apply and the page both take their operations so.
std::optional<std::string> apply_typed(practice_session& session, std::string_view item, const TFormatSettings& settings);

// A session from one run of the solve, on the system in use as the steps read it; or why
// there is none (the steps' own reason: a field that is no number, numbers too long).
struct practice_start {
    std::optional<practice_session> session;
    std::string reason;
};
practice_start start_practice(const solve_outcome& outcome, const solve_trace& trace, const TFormatSettings& settings);

// The taught rule (gauss_jordan or gauss) from the current matrix: its steps to the end.
solution_steps practice_solution(const practice_session& session, steps_method method);
// The same as cards, the first titled as the rule's start from the learner's matrix.
std::vector<card> practice_solution_cards(const practice_session& session, steps_method method, notation& f);
// Its first operation that changes something; nothing when the matrix is already in the
// form the rule ends in (or the rule cannot be written for it).
std::optional<row_operation> practice_hint(const practice_session& session, steps_method method);

// The hint as a sentence: the operation, or that the rule has nothing left to do.
std::string practice_hint_line(const std::optional<row_operation>& hint, steps_method method, const notation& f);

// Where the learner stands, and once a form is reached what the taught rule reads off it:
// ranks, kind and answer (solution_steps' rank, augmented_rank, answer, solution,
// free_unknowns, inconsistent_row, residual).
struct practice_standing {
    practice_form form = practice_form::none;
    std::optional<solution_steps> reading;
};
practice_standing standing_of(const practice_session& session);

// The session's cards, in a writer's notation: the system, each step in effect (its
// operations, the matrix, the verdict on a typed row), and where the learner stands with
// the answer card's words once a form is reached.
std::vector<card> practice_cards(const practice_session& session, notation& f);
// The words of a typed row's verdict, and where the learner stands.
std::vector<std::string> typed_row_lines(const practice_step& step, const notation& f);
std::vector<std::string> standing_lines(const practice_standing& standing, notation& f);
// "Показать верные числа": the right values of the step's row where the learner's typed
// entries are wrong (all of them when none was typed), or that all were typed right.
std::string right_values_line(const practice_step& step, const notation& f);
// The name a screen reader hears for entry j of the step's row ("X[1], R₂"; Y last).
std::string row_entry_name(const practice_step& step, std::size_t j, const notation& f);

// The session's JSON `steps` object, on one line (steps/json_writer.cpp): equations,
// unknowns, start, steps [{operations, matrix, typed}], form, and once a form is reached
// rank, augmented_rank, kind and x, or particular and basis.
std::string practice_steps_json(const practice_session& session);
