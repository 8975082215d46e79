// The page's answer module, quorvatex-answer.js (web/binding.h): the report, the exact
// answer, the steps, the picture and the status line, each on the same 272 fields and separator as
// solve(fields, separator) of the first module.
//
//   report(fields, separator)  the same fields and separator as solve → the solution report's
//                              text, as the window's "Сведения о решении" shows it: the
//                              system in use, the kind of answer with all solutions, the
//                              tolerance, and how far to trust X; for a bad field, that
//                              field and the error display's text
//   exact(fields, separator)   the same fields and separator → the exact X, as
//                              quorvatex-solve --exact prints it: {kind: "solved", x: [16
//                              strings, "p/q" or "n"]} | {kind: "message", text} why there is
//                              none (no solution, with the exact ranks; numbers too long)
//                              | {kind: "error", text} the error display, for a bad field
//   steps(fields, separator, method, numbers, determinantBy, inverseBy)   the same fields
//                              and separator, method a name of the table of methods
//                              (stepsMethods()), numbers "fractions" or "decimals", the
//                              ways names of stepsWays() ("" for the first) →
//                              {json, latex, cards}: the solution step by step
//                              as quorvatex-solve --json --steps=METHOD writes its `steps`
//                              object, the LaTeX body "Копировать как LaTeX" copies, and the
//                              cards in MathML (steps/writers.h), all written in one call
//   new Steps(fields, separator, method, numbers, determinantBy, inverseBy, fractions,
//             names)           the same steps, computed once, for the steps dialog to
//                              keep while it shows them: .cards(bytes) → the next MathML
//                              cards, at least one and as many more as fit in that many
//                              bytes of UTF-8 ([] once all were given), .done() → whether
//                              all were, .latex() and .json() → the body and the object
//                              above, written when asked for; .delete() frees it
//   stepsMethods()             the steps' methods as the page's choice offers them, in the
//                              table's order (steps/methods.h): [{name, caption, ways}],
//                              ways "none", "determinant" or "determinant_and_inverse"; the
//                              build writes the choice into the page (web/first_view.js)
//   stepsWays()                the choices beside a method (steps/determinants.h):
//                              {determinant: [{name, caption}], inverse: [{name, caption}]}
//   picture(fields, separator, azimuth, elevation, view)   the same fields and separator, the
//                              turn in degrees (3 unknowns; normalised as the window turns),
//                              the view [xmin, xmax, ymin, ymax] (2 unknowns; null: the first)
//                              → {unknowns (2, 3, or 0 for none), sentence, notes: [strings],
//                              legend: [strings], turn: [azimuth, elevation], turnStep (an
//                              arrow key's), dragTurn (a drag across the drawing's), view,
//                              firstView, zoomStep, moveStep, svg}: the picture of the system
//                              as "График системы…" draws it, the SVG quorvatex-solve --plot
//                              writes, seen from that turn or in that view
//   pictureFirstTurn()         [azimuth, elevation] the picture first shows
//   pictureZoomed(view, factor, x, y, firstView), pictureMoved(view, right, up)   the view
//                              zoomed about (x, y) or moved by fractions of it, as the window
//                              zooms and moves (picture/picture_view.h)
//   practice(fields, separator, items, method, marks)  the same fields and separator,
//                              items the learner's operations so far as typed, each perhaps
//                              with "= ROW" after it (quorvatex-solve --apply's items), method
//                              gauss-jordan or gauss, marks one per item (missing: ""):
//                              "open" the learner works the step's row out (its fields, not
//                              the cards, show it until it is typed right; a row that cannot
//                              be read then keeps the operation), "filled" the learner had it
//                              filled in → {cards, latex, text, said, hint, next, refused,
//                              rowRefused, steps, open, columns, typed, entryNames,
//                              rightValues}: the learner's cards in MathML, their LaTeX body
//                              and plain text, the words on the last step (its row's verdict,
//                              then where the learner stands), the rule's next operation in
//                              words and as an item, why the last item was refused ("" when
//                              none: then it is applied; rowRefused when only its row was, the
//                              operation kept) and how many items apply; whether the last
//                              step's row awaits the learner, its entries' count, the typed
//                              entries' verdicts [bool], the entries' names, and the sentence
//                              of its right values; the session is replayed from the items on
//                              every call, so the page keeps nothing but their list
//                              The result also holds rows (the system's rows) and stepNames
//                              (each step in effect as the window's list names it).
//   practiceChosen(fields, separator, kind, row, other, factor)  → {item, refused}: one of
//                              the three operations chosen ("swap", "scale", "add") with its
//                              rows (from 1) and its factor as typed, as an item in the cards'
//                              notation, or why it is refused (the window's words)
//   practiceMethods()          the rules a hint follows, [{name, caption}]
//   practiceSolution(fields, separator, items, method, marks)  → {cards, said}: the rest of the
//                              solution by the rule from the learner's matrix, as MathML
//                              cards, and the sentence that says so
//   practiceCheck(fields, separator, answer)  → {verdict, words}: the answer checked
//                              exactly, as quorvatex-solve --check does ("right",
//                              "particular", "wrong" or "unreadable", and the sentences)
//   statusLine(fields, separator)  the same fields and separator → the status line's one
//                              sentence after a solve, as the window's: the kind of answer
//                              (and that the exact answer differs, where it does), or the
//                              failing field and the error display's text;
//                              statusLine(fields, separator, fractions, names) and
//                              steps(fields, separator, method, numbers, determinantBy,
//                              inverseBy, fractions, names) name
//                              the unknowns by the letters of a system typed as equations
//   readEquations(text, separator)  a system typed as equations, one a line →
//                              {kind: "system", texts: [272 strings, "0" beyond it], names:
//                              [its letters by column, or none], fractions (a text is "p/q")}
//                              | {kind: "error", text, line, column} (the place it names, from
//                              1, the column in characters; neither past the reader's bounds)
// report, exact, statusLine and picture take one more argument, last: the fractions choice
// (true: a field may hold "1/3"); without it the choice is off. steps takes it with the
// names, as above.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "answer/exact_x.h"
#include "answer/solution_report.h"
#include "answer/solve_outcome.h"
#include "answer/status_text.h"
#include "binding.h"
#include "grid.h"
#include "picture/picture_svg.h"
#include "picture/system_picture.h"
#include "steps/determinants.h"
#include "steps/answer_check.h"
#include "steps/cards.h"
#include "steps/practice_session.h"
#include "steps/practice_texts.h"
#include "steps/solution_steps.h"
#include "steps/writers.h"
#include "window/commands.h"

// readEquations, the one call that catches an exception of the program's, is
// answer_equations.cpp's: this file is built without unwinding (web/CMakeLists.txt).
val read_equations_text(const std::string& text, const std::string& separator);

namespace {

std::string report(val fields, const std::string& separator, bool fractions) {
    const TFormatSettings settings = settings_for(separator, fractions);
    const std::array<std::string, field_count> texts = field_array(fields);
    return make_solution_report(as_field_texts(texts), settings).text;
}

// The status line's sentence on a solve of these fields, the window's words: the kind of
// answer (the exact answer's clause with it), or the field that failed.
std::string status_line_named(val fields, const std::string& separator, bool fractions, val names) {
    const TFormatSettings settings = settings_for(separator, fractions);
    const std::array<std::string, field_count> texts = field_array(fields);
    if (!names.isArray()) refuse_call("TypeError", "names is an array of strings");
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < names["length"].as<std::size_t>() && i < matrix_order; ++i) {
        if (!names[i].isString()) refuse_call("TypeError", "a name is a string");
        letters.push_back(names[i].as<std::string>());
    }
    return status_text(analyse_solution(as_field_texts(texts), settings),
                       key_text(command_of(command_id::solution_report).keys), named_unknowns(std::move(letters)),
                       settings);
}

std::string status_line(val fields, const std::string& separator, bool fractions) {
    return status_line_named(fields, separator, fractions, val::array());
}

val exact(val fields, const std::string& separator, bool fractions) {
    const TFormatSettings settings = settings_for(separator, fractions);
    const std::array<std::string, field_count> texts = field_array(fields);
    const exact_x_text x = exact_x_of(as_field_texts(texts), settings);
    switch (x.what) {
    case exact_x_text::kind::solved:
        return solved_result(x.values);
    case exact_x_text::kind::field_error:
        return text_result("error", x.text);
    case exact_x_text::kind::no_solution:
    case exact_x_text::kind::not_computed:
        break;
    }
    return text_result("message", x.text);
}

template <class Way, std::size_t N>
Way way_called(const steps_way_entry<Way> (&table)[N], const std::string& name, const char* what) {
    if (name.empty()) return table[0].id;
    const auto* way = way_named(table, name);
    if (!way) refuse_call("RangeError", std::string(what) + " is one of " + way_names(table));
    return way->id;
}

template <class Way, std::size_t N>
val ways_offered(const steps_way_entry<Way> (&table)[N]) {
    val list = val::array();
    for (const auto& way : table) {
        val entry = val::object();
        entry.set("name", val(std::string(way.name)));
        entry.set("caption", val(std::string(way.caption)));
        list.call<void>("push", entry);
    }
    return list;
}

steps_numbers numbers_called(const std::string& numbers) {
    if (numbers != "fractions" && numbers != "decimals") refuse_call("RangeError", "the numbers are fractions or decimals");
    return numbers == "decimals" ? steps_numbers::decimals : steps_numbers::fractions;
}

// The steps of the fields in the method and the ways chosen, the unknowns named.
solution_steps steps_called(val fields, const TFormatSettings& settings, const std::string& method,
                            const std::string& determinant_by, const std::string& inverse_by, val names) {
    if (!names.isArray()) refuse_call("TypeError", "names is an array of strings");
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < names["length"].as<std::size_t>() && i < matrix_order; ++i) {
        if (!names[i].isString()) refuse_call("TypeError", "a name is a string");
        letters.push_back(names[i].as<std::string>());
    }
    const steps_method_entry* chosen = steps_method_named(method);
    if (!chosen) {
        std::string names;
        for (const steps_method_entry& m : steps_methods()) names += (names.empty() ? "" : ", ") + std::string(m.name);
        refuse_call("RangeError", "the method is one of " + names);
    }
    const std::array<std::string, field_count> texts = field_array(fields);
    solve_trace trace;
    const solve_outcome outcome = solve_quietly(as_field_texts(texts), settings, &trace);
    steps_choices choices;
    choices.determinant = way_called(determinant_ways, determinant_by, "determinantBy");
    choices.inverse = way_called(inverse_ways, inverse_by, "inverseBy");
    solution_steps s = make_solution_steps(outcome, trace, chosen->id, settings, choices);
    s.unknown_names = std::move(letters);
    return s;
}

val steps_named(val fields, const std::string& separator, const std::string& method, const std::string& numbers,
                const std::string& determinant_by, const std::string& inverse_by, bool fractions, val names) {
    const TFormatSettings settings = settings_for(separator, fractions);
    const steps_numbers shown = numbers_called(numbers);
    const solution_steps s = steps_called(fields, settings, method, determinant_by, inverse_by, names);
    val result = val::object();
    result.set("json", steps_json(s));
    result.set("latex", steps_latex_body(s, shown, settings));
    val cards = val::array();
    for (const std::string& card : steps_mathml_cards(s, shown, settings)) cards.call<void>("push", card);
    result.set("cards", cards);
    return result;
}

// The steps dialog's steps, computed once and written as the page asks: the MathML cards a
// few at a time (Cramer's rule on a dense 16 x 16 writes some 7 MB of them, and each number
// written costs more than the steps' arithmetic), the LaTeX body when it is copied, the
// JSON when asked. The same steps for all three, so that the copy is what the cards show.
class page_steps {
public:
    page_steps(val fields, const std::string& separator, const std::string& method, const std::string& numbers,
               const std::string& determinant_by, const std::string& inverse_by, bool fractions, val names)
        : settings_(settings_for(separator, fractions)),
          numbers_(numbers_called(numbers)),
          steps_(steps_called(fields, settings_, method, determinant_by, inverse_by, names)),
          mathml_(mathml_notation_for(numbers_, settings_)),
          groups_(steps_, *mathml_) {}
    page_steps(const page_steps&) = delete;
    page_steps& operator=(const page_steps&) = delete;

    // The next cards in order, at least one and as many more as fit in `bytes`; none once
    // all were given.
    val cards(double bytes) {
        val list = val::array();
        double written = 0;
        for (bool first = true;; first = false) {
            if (waiting_.empty()) {
                if (groups_.done()) break;
                for (const card& c : groups_.next()) waiting_.push_back(writer_.write(c));
            }
            const std::string& next = waiting_.front();
            if (!first && written + static_cast<double>(next.size()) > bytes) break;
            written += static_cast<double>(next.size());
            list.call<void>("push", next);
            waiting_.pop_front();
        }
        return list;
    }
    bool done() const { return waiting_.empty() && groups_.done(); }
    std::string latex() const { return steps_latex_body(steps_, numbers_, settings_); }
    std::string json() const { return steps_json(steps_); }

private:
    const TFormatSettings settings_;
    const steps_numbers numbers_;
    const solution_steps steps_;
    // The notation keeps a reference to the settings, the groups to the steps and the
    // notation: members in this order, and the object never moved (kept_objects).
    const std::unique_ptr<notation> mathml_;
    card_groups groups_;
    mathml_card_writer writer_;
    std::deque<std::string> waiting_;
};

val steps(val fields, const std::string& separator, const std::string& method, const std::string& numbers,
          const std::string& determinant_by, const std::string& inverse_by) {
    return steps_named(fields, separator, method, numbers, determinant_by, inverse_by, false, val::array());
}

picture_view_box view_of(val list) {
    if (!list.isArray() || list["length"].as<std::size_t>() != 4) refuse_call("TypeError", "a view is 4 numbers");
    picture_view_box view{};
    for (std::size_t i = 0; i < 4; ++i) view[i] = list[i].as<double>();
    if (!(view[0] < view[1] && view[2] < view[3])) refuse_call("RangeError", "a view's low ends lie below its high ends");
    return view;
}

val view_list(const picture_view_box& view) {
    val list = val::array();
    for (const double v : view) list.call<void>("push", v);
    return list;
}

val picture_with(val fields, const std::string& separator, double azimuth, double elevation, val view,
                 bool fractions) {
    const TFormatSettings settings = settings_for(separator, fractions);
    const std::array<std::string, field_count> texts = field_array(fields);
    const system_picture first = picture_of_system(as_field_texts(texts), settings);
    const system_picture p = first.unknowns == 2 && !view.isNull() && !view.isUndefined()
                                 ? in_view(first, view_of(view), settings)
                                 : first;
    const picture_turn turn = turned({0.0, 0.0}, azimuth, elevation);
    val result = val::object();
    result.set("unknowns", val(p.drawn() ? p.unknowns : 0));
    result.set("sentence", val(p.sentence));
    val notes = val::array();
    for (const std::string* note : {&p.kind_note, &p.undrawn})
        if (!note->empty()) notes.call<void>("push", *note);
    result.set("notes", notes);
    val legend = val::array();
    for (const picture_equation& e : p.equations)
        if (e.drawn) legend.call<void>("push", std::to_string(e.row + 1) + ": " + e.text);
    result.set("legend", legend);
    val shown = val::array();
    shown.call<void>("push", turn.azimuth);
    shown.call<void>("push", turn.elevation);
    result.set("turn", shown);
    result.set("turnStep", val(turn_step));
    result.set("dragTurn", val(drag_turn));
    result.set("view", view_list(p.view));
    result.set("firstView", view_list(first.view));
    result.set("zoomStep", val(zoom_step));
    result.set("moveStep", val(move_step));
    result.set("svg", val(picture_svg(p, turn)));
    return result;
}

val picture(val fields, const std::string& separator, double azimuth, double elevation, val view) {
    return picture_with(fields, separator, azimuth, elevation, view, false);
}

val picture_zoomed(val view, double factor, double x, double y, val first) {
    return view_list(zoomed(view_of(view), factor, x, y, view_of(first)));
}

val picture_moved(val view, double right, double up) { return view_list(moved(view_of(view), right, up)); }

// The turn the picture first shows, [azimuth, elevation], as the window's and the terminal's.
val picture_first_turn() {
    val turn = val::array();
    turn.call<void>("push", first_turn.azimuth);
    turn.call<void>("push", first_turn.elevation);
    return turn;
}

// The learner's session replayed from the page's items: the items that apply, and why the
// first that does not was refused.
struct replayed {
    std::optional<practice_session> session;
    std::string refused;
    bool row_refused = false;
    std::size_t applied = 0;
};
replayed replay(val fields, const TFormatSettings& settings, val items, val marks = val::array()) {
    if (!items.isArray()) refuse_call("TypeError", "the items are an array of strings");
    if (!marks.isArray()) refuse_call("TypeError", "the marks are an array of strings");
    const std::array<std::string, field_count> texts = field_array(fields);
    solve_trace trace;
    const solve_outcome outcome = solve_quietly(as_field_texts(texts), settings, &trace);
    practice_start start = start_practice(outcome, trace, settings);
    replayed r;
    if (!start.session) {
        r.refused = start.reason;
        return r;
    }
    r.session = std::move(start.session);
    const std::size_t count = items["length"].as<std::size_t>();
    for (std::size_t k = 0; k < count; ++k) {
        const val item = items[k];
        if (!item.isString()) refuse_call("TypeError", "items[" + std::to_string(k) + "] is not a string");
        const std::string text = item.as<std::string>();
        const std::string mark = k < marks["length"].as<std::size_t>() && marks[k].isString() ? marks[k].as<std::string>() : "";
        if (mark == "open") {
            // The row typed in its fields: a row that cannot be read leaves the operation.
            const std::size_t equals = text.find('=');
            if (const auto refused = r.session->apply(std::string_view(text).substr(0, equals), settings)) {
                r.refused = std::string(practice_refused_prefix) + "«" + text + "»: " + *refused + ".";
                break;
            }
            ++r.applied;
            if (r.session->last()->operations.front().what == row_operation::kind::swap) continue;
            r.session->open_row();
            if (equals == std::string::npos) continue;
            if (const auto unread = r.session->type_row(std::string_view(text).substr(equals + 1), settings)) {
                r.refused = std::string(practice_row_refused_prefix) + *unread + ".";
                r.row_refused = true;
                break;
            }
            continue;
        }
        if (const auto refused = apply_typed(*r.session, text, settings)) {
            r.refused = std::string(practice_refused_prefix) + "«" + text + "»: " + *refused + ".";
            break;
        }
        ++r.applied;
        if (mark == "filled") r.session->fill_in();
    }
    return r;
}

// Where the learner's own row stands after the last step: its fields' count and names,
// whether it still awaits the learner, the verdicts on its typed entries, and its right values.
void set_practice_row(val& result, const practice_session& s, const notation& words) {
    const practice_step* last = s.last();
    const bool open = last && last->open;
    result.set("open", open);
    result.set("columns", static_cast<unsigned>(open ? last->after.columns : 0));
    val typed = val::array();
    val names = val::array();
    if (last) {
        for (const typed_entry& e : last->typed) typed.call<void>("push", e.right);
        for (std::size_t j = 0; open && j < last->after.columns; ++j) names.call<void>("push", row_entry_name(*last, j, words));
    }
    result.set("typed", typed);
    result.set("entryNames", names);
    result.set("rightValues", last ? right_values_line(*last, words) : std::string());
}

steps_method hint_method(const std::string& method) {
    if (method == steps_method_row(steps_method::gauss).name) return steps_method::gauss;
    if (method == steps_method_row(steps_method::gauss_jordan).name) return steps_method::gauss_jordan;
    refuse_call("RangeError", "the hint's method is gauss-jordan or gauss");
}

val page_practice(val fields, const std::string& separator, val items, const std::string& method, val marks) {
    const TFormatSettings settings = settings_for(separator);
    const steps_method rule = hint_method(method);
    replayed r = replay(fields, settings, items, marks);
    val result = val::object();
    result.set("refused", r.refused);
    result.set("rowRefused", r.row_refused);
    result.set("steps", static_cast<unsigned>(r.applied));
    val cards = val::array();
    if (!r.session) {
        result.set("cards", cards);
        result.set("said", r.refused);
        return result;
    }
    const practice_session& s = *r.session;
    const auto mathml = mathml_notation_for(steps_numbers::fractions, settings);
    for (const std::string& card : write_mathml(practice_cards(s, *mathml))) cards.call<void>("push", card);
    result.set("cards", cards);
    const auto latex = latex_notation_for(steps_numbers::fractions, settings);
    result.set("latex", write_latex(practice_cards(s, *latex), false));
    notation words(steps_numbers::fractions, settings);
    result.set("text", write_text(practice_cards(s, words)));
    std::string said;
    if (s.last() && s.last()->open) {
        // The row awaits the learner: where the matrix stands would give it away.
        for (const std::string& line : typed_row_lines(*s.last(), words)) said += line + " ";
        said += s.last()->typed.empty()
                    ? std::string(practice_work_out_prefix) + words.row(s.last()->row) + std::string(practice_work_out_suffix)
                    : std::string(practice_correct_text) + "«" + std::string(practice_fill_row_caption) + "».";
    } else {
        if (s.last())
            for (const std::string& line : typed_row_lines(*s.last(), words)) said += line + " ";
        said += standing_lines(standing_of(s), words).front();
    }
    result.set("said", said);
    set_practice_row(result, s, words);
    result.set("rows", static_cast<unsigned>(s.start().rows));
    val names = val::array();
    for (std::size_t k = 0; k < s.position(); ++k) {
        std::string ops;
        for (const row_operation& op : s.steps()[k].operations) ops += (ops.empty() ? "" : ", ") + row_operation_text(words, op);
        names.call<void>("push", std::string(practice_step_word) + std::to_string(k + 1) + ": " + ops);
    }
    result.set("stepNames", names);
    const auto next = practice_hint(s, rule);
    result.set("hint", practice_hint_line(next, rule, words));
    // "Следующий шаг" sends it back as an item: the cards' notation reads back as typed.
    result.set("next", next ? row_operation_text(words, *next) : std::string());
    return result;
}

val page_practice_solution(val fields, const std::string& separator, val items, const std::string& method, val marks) {
    const TFormatSettings settings = settings_for(separator);
    const steps_method rule = hint_method(method);
    replayed r = replay(fields, settings, items, marks);
    val result = val::object();
    val cards = val::array();
    result.set("cards", cards);
    if (!r.session) {
        result.set("said", r.refused);
        return result;
    }
    const auto mathml = mathml_notation_for(steps_numbers::fractions, settings);
    const std::vector<card> shown = practice_solution_cards(*r.session, rule, *mathml);
    for (const std::string& c : write_mathml(shown)) cards.call<void>("push", c);
    notation words(steps_numbers::fractions, settings);
    const std::vector<card> titled = practice_solution_cards(*r.session, rule, words);
    result.set("said", titled.front().title + ": " + std::string(practice_solution_below));
    return result;
}

val page_practice_chosen(val fields, const std::string& separator, const std::string& kind, unsigned row, unsigned other,
                         const std::string& factor) {
    const TFormatSettings settings = settings_for(separator);
    row_operation::kind what = row_operation::kind::swap;
    if (kind == "scale")
        what = row_operation::kind::scale;
    else if (kind == "add")
        what = row_operation::kind::add;
    else if (kind != "swap")
        refuse_call("RangeError", "the operation's kind is swap, scale or add");
    if (row == 0 || other == 0) refuse_call("RangeError", "the rows are counted from 1");
    replayed r = replay(fields, settings, val::array());
    val result = val::object();
    if (!r.session) {
        result.set("item", std::string());
        result.set("refused", r.refused);
        return result;
    }
    const operation_reading chosen = chosen_operation(what, row - 1, other - 1, factor, r.session->start().rows, settings);
    // One operation chosen is one row operation; the cards' notation reads back as typed.
    notation words(steps_numbers::fractions, settings);
    result.set("item", chosen.read() ? row_operation_text(words, chosen.operations.front()) : std::string());
    result.set("refused", chosen.read() ? std::string() : std::string(practice_refused_prefix) + chosen.error + ".");
    return result;
}

val page_practice_check(val fields, const std::string& separator, const std::string& answer) {
    const TFormatSettings settings = settings_for(separator);
    replayed r = replay(fields, settings, val::array());
    val result = val::object();
    if (!r.session) {
        result.set("verdict", std::string("unreadable"));
        result.set("words", r.refused);
        return result;
    }
    const answer_check c = check_answer(answer, r.session->start(), r.session->unknowns(), settings);
    result.set("verdict", std::string(verdict_name(c.what)));
    result.set("words", answer_check_words(c));
    return result;
}

// The steps' methods as the page's choice offers them (steps/methods.h), in the table's order.
val steps_methods_offered() {
    val list = val::array();
    for (const steps_method_entry& method : steps_methods()) {
        val entry = val::object();
        entry.set("name", val(std::string(method.name)));
        entry.set("caption", val(std::string(method.caption)));
        entry.set("ways", val(std::string(method.ways == steps_ways::none          ? "none"
                                          : method.ways == steps_ways::determinant ? "determinant"
                                                                                   : "determinant_and_inverse")));
        list.call<void>("push", entry);
    }
    return list;
}

val steps_ways_offered() {
    val ways = val::object();
    ways.set("determinant", ways_offered(determinant_ways));
    ways.set("inverse", ways_offered(inverse_ways));
    return ways;
}

// The rules a hint follows, as the page's choice offers them.
val practice_methods() {
    val list = val::array();
    for (const steps_method id : {steps_method::gauss_jordan, steps_method::gauss}) {
        val entry = val::object();
        entry.set("name", val(std::string(steps_method_row(id).name)));
        entry.set("caption", val(std::string(steps_method_row(id).caption)));
        list.call<void>("push", entry);
    }
    return list;
}

}  // namespace

EMSCRIPTEN_BINDINGS(quorvatex_answer) {
    using emscripten::function;
    function("report", &report);
    function("report", &without_fractions<std::string, &report>);
    function("statusLine", &status_line);
    function("statusLine", &without_fractions<std::string, &status_line>);
    function("statusLine", &status_line_named);
    function("exact", &exact);
    function("exact", &without_fractions<val, &exact>);
    function("steps", &steps);
    function("steps", &steps_named);
    function("readEquations", &read_equations_text);
    function("stepsMethods", &steps_methods_offered);
    function("picture", &picture);
    function("picture", &picture_with);
    function("pictureFirstTurn", &picture_first_turn);
    function("pictureZoomed", &picture_zoomed);
    function("pictureMoved", &picture_moved);
    function("stepsWays", &steps_ways_offered);
    function("practice", &page_practice);
    function("practiceSolution", &page_practice_solution);
    function("practiceCheck", &page_practice_check);
    function("practiceChosen", &page_practice_chosen);
    function("practiceMethods", &practice_methods);
    kept_class<page_steps>("Steps")
        .constructor<val, const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string&, bool, val>()
        .method<&page_steps::cards>("cards")
        .method<&page_steps::done>("done")
        .method<&page_steps::latex>("latex")
        .method<&page_steps::json>("json");
}
