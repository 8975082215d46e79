// The web page's two modules, both built from this file (web/CMakeLists.txt): the first,
// quorvatex.js, with what the first view and a solve need (reading, solving, formatting, the
// grid's rules and texts, the bounds, links and files), and the answer's, quorvatex-answer.js
// (built with QUORVATEX_ANSWER_MODULE), with the solution report and the exact answer, which
// the page loads only when first asked for or once idle, so that they never weigh on its
// first load. A function for the answer's module is one line in its block at the end of
// this file (function("name", &name); beside report and exact), with its C++ above it
// inside an #ifdef QUORVATEX_ANSWER_MODULE; the page calls it as state.answer.name(...) in a
// command given to withAnswer (web/page/script/loading.js), which waits for the module.
//
// The program's rules and texts for a page that only draws them.
// Every function answers in plain JavaScript values; no text the user reads and no rule of
// the grid is made here or in the page, each comes from app/ or the platform's runtime (the
// errors thrown at a call outside these shapes are English, for the page's developer).
//
//   solve(fields, separator)   fields: 272 strings in the solve's order (a0101 … a1616,
//                              y01 … y16), separator "," or "." (any one character) →
//                              {kind: "solved", x: [16 strings]}
//                              | {kind: "error", text}    the error display: stop icon, "OK"
//                              | {kind: "message", text}  a message box without icon
//                              The core may in principle show several messages during one
//                              solve; the outcome is the first (a failed solve shows one).
//                              solve, report, exact, steps, statusLine, picture, systemOrder
//                              and sizesNotOffered take one more argument, last: the
//                              fractions choice (true: a field may hold "1/3"); without it
//                              the choice is off.
// The answer's module (solve above and everything below these three are the first's):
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
//   steps(fields, separator, method, numbers)   the same fields and separator, method
//                              "gauss-jordan", "gauss" or "program", numbers "fractions" or
//                              "decimals" → {json, latex, cards}: the solution step by step
//                              as quorvatex-solve --json --steps=METHOD writes its `steps`
//                              object, the LaTeX body "Копировать как LaTeX" copies, and the
//                              cards in MathML (answer/solution_steps_text.h)
//                              statusLine(fields, separator, fractions, names) names the
//                              unknowns by the letters of a system typed as equations
//   readEquations(text, separator)  a system typed as equations, one a line →
//                              {kind: "system", texts: [272 strings, "0" beyond it], names:
//                              [its letters by column, or none], fractions (a text is "p/q")}
//                              | {kind: "error", text, line, column} (the place it names, from
//                              1, the column in characters; neither past the reader's bounds)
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
//   statusLine(fields, separator)  the same fields and separator → the status line's one
//                              sentence after a solve, as the window's: the kind of answer
//                              (and that the exact answer differs, where it does), or the
//                              failing field and the error display's text
// The first module:
//   paste(clipboard, row, column)   a paste into the A or Y field at (row, column 0..16) →
//                              {kind: "ordinary", text} | {kind: "block", cells: [{index,
//                              text}], reach} | {kind: "message", text}; index in the solve's
//                              order, reach the smallest order that shows every cell
//   paste, readText and linkSystem take a text only within the reader's bounds (16 lines of
//   at most 65536 bytes): the module's script (input_bounds.js) scans it first and answers a
//   text beyond them with the reader's message for its line, the text never entering the
//   module, whose memory does not shrink again. The scan's measures and answers:
//   inputBounds()              {lines, lineBytes, linkPrefix, compressedLinkPrefix,
//                              linkLineEnd}
//   pasteRefusal(line), systemRefusal(line)   for the line (1 … 17) beyond the bounds: paste's
//                              {kind: "message", text}, or finish()'s {kind: "error", text}
//   new SystemReader(name)     a dropped file in chunks: wantsMore(), append(Uint8Array),
//                              finish() → {kind: "system", fields: [272]} | {kind: "error",
//                              text}; unreadable(reason) → {kind: "error", text} naming the
//                              file, when the browser could not read it; delete() afterwards.
//   readText(text)             a dropped text: the shapes of finish()
//   layout(order = 16)         the window's 288 fields in the markup's order (A row by row, Y,
//                              X; Tab's at 16, tabOrder below):
//                              [{id, label, index, row, column, left, top, width, height,
//                              labelLeft, labelTop, shown, cell}]; index and column (16 for
//                              Y) are null for X; pixels from the top of the grid, the
//                              buttons' strip above it left to the page. At an order below
//                              16 (the size choice) Y and X stand beside A's last shown
//                              column; shown says whether the field is in the system of
//                              that order; cell is its column among the shown ones (A's
//                              own, then Y, then X)
//   systemOrder(fields, separator)   the smallest order (1 … 16) whose system holds every A
//                              and Y field that does not read as zero, read as the solve
//                              reads it (a text that is no number is not zero)
//   sizesNotOffered(fields, separator)   why the sizes below systemOrder's are not offered
//                              (the line under the size choice), "" when every one is
//   tabOrder(order)            the ids of the fields shown at that order in the order Tab
//                              and Enter visit them: at 16 A row by row, Y, X; below, an
//                              equation at a time (A[i][1] … A[i][n], Y[i]), then X
//   systemOrders()             every order the size choice offers, smallest first
//   keptSystemOrder(text)      a size as the page stored it → its order, or null
//   firstSystemOrder(phone), openingSystemOrder(kept or null, phone, needed),
//   fittingSystemOrder(asked, needed, reach = 0)
//                              the size of a first visit, the one the page opens at, and the
//                              one after a change (system_order.h says the rules)
//   button1ShowsCaption(order, phone)   whether Button1 draws its caption, not its sentence
//   gridExtent(order)          {width, height, button1Width, xWidens}: the grid's area in
//                              pixels, the page's sheet, Button1's width beside it, and
//                              whether X's column widens to show its longest text whole
//                              (below the full order only; window_layout.h says the rule)
//   windowMeasures()           {fieldWidth, fieldHeight, labelHeight, buttonHeight,
//                              buttonsLeft, button2Width, button3Width}: the window's own,
//                              for the style
//   pageTexts()                {name: text} for every text the page's markup holds (the
//                              build writes them into it; see web/first_view.js)
//   pageCommands()             the commands the page offers (window/commands.h), in the
//                              table's order: [{name, caption, keys, ariaKeys}], keys as a
//                              menu shows them ("Ctrl+Shift+C"; "" for none) and ariaKeys as
//                              aria-keyshortcuts names them; the build writes their buttons
//   systemFileText(fields), systemClipboardText(fields), systemLink(fields)
//                              A and Y as the window saves and copies them, and as a link's
//                              fragment (without "#") → {kind: "text", text} | {kind: "error",
//                              text} (a field no system text can hold)
//                              systemLink's text also has bytes: the text the link
//                              carries, not escaped (Uint8Array), for the compressed form
//   sharedLink(plainLength, compressedLength or null)   the lengths of the two whole
//                              addresses (null: not made yet) → {kind: "plain"} |
//                              {kind: "compressed"}, the one to hand out (or to make and ask
//                              again), | {kind: "message", text} for none: too long
//   linkSystem(fragment)       an address's fragment (with or without "#") → {kind: "none"}
//                              for no system link, {kind: "compressed", from} for a
//                              compressed one (its base64url from that index on, for a
//                              LinkReader), or the shapes of finish()
//   new LinkReader()           a compressed link's inflated bytes: wantsMore(), append,
//                              finish() as SystemReader's; damaged() → {kind: "error", text}
//                              for data that does not inflate; delete() afterwards
//   new BlockUndo()            the grid's block undo (one step a paste's block, drop, link or
//                              clear): apply(fields, [{index, text}]) with the 272 texts as
//                              they stand → the [{index, text}] to make, remembered as one
//                              step; undo() → the [{index, text}] to put back (none: []);
//                              pending(); forget() at an ordinary edit; applyNamed(fields,
//                              changes, names) for a system that brings its unknowns'
//                              letters, names() → those of the system the grid holds ([]
//                              after any other block change or an undo)
//   initialText(), clearedText(), solutionText(x), suggestedFileName(), staleStatusText()
//                              (the status line once a field changed after a solve),
//                              dimmedXText() (the same while X is drawn pale: after no
//                              solution or an error, until the next solve gives X)
//                              the texts the page writes into fields and files
//
// A call outside these shapes (a wrong count of fields, a row beyond the grid) throws a
// JavaScript RangeError or TypeError: it is the page's fault, never the user's.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answer/exact_x.h"
#include "answer/solution_report.h"
#include "answer/solution_steps.h"
#include "answer/solution_steps_text.h"
#include "answer/solve_outcome.h"
#include "answer/status_text.h"
#include "error_text.h"
#include "grid.h"
#include "number_text.h"
#include "picture/picture_svg.h"
#include "picture/system_picture.h"
#include "system/block_paste.h"
#include "system/block_undo.h"
#include "system/equations_text.h"
#include "system/input_error.h"
#include "system/input_file.h"
#include "system/system_format.h"
#include "system/system_link.h"
#include "system/system_order.h"
#include "system/system_text.h"
#include "system/system_writer.h"
#include "window/commands.h"
#include "window/help_text.h"
#include "window/maker.h"
#include "window/picture_window_texts.h"
#include "window/steps_window_texts.h"
#include "window/window_layout.h"
#include "window/window_texts.h"

using emscripten::val;

namespace {

[[noreturn]] void refuse_call(const char* error, const std::string& why) {
    val::global(error).new_(val(why)).throw_();
}

// A text for the page, every character of it. embind's own conversion decodes a text longer
// than 16 bytes with a TextDecoder that drops a U+FEFF at its start as a byte-order mark: a
// field's text that began with one would lose it on its way through the module (a paste, a
// drop, a file, a link, the undo), and a written system the mark that keeps it.
val page_text(std::string_view text) {
    static const val decoder = [] {
        val options = val::object();
        options.set("ignoreBOM", true);
        return val::global("TextDecoder").new_(val("utf-8"), options);
    }();
    return decoder.call<val>(
        "decode", val(emscripten::typed_memory_view(text.size(), reinterpret_cast<const unsigned char*>(text.data()))));
}

val text_result(const char* kind, std::string_view text) {
    val result = val::object();
    result.set("kind", val(kind));
    result.set("text", page_text(text));
    return result;
}

template <class Texts>
val string_array(const Texts& texts) {
    val array = val::array();
    for (const auto& text : texts) array.call<void>("push", page_text(text));
    return array;
}

// {kind: "solved", x: [16 strings]}, for the 64-bit X and the exact one alike.
template <class Texts>
val solved_result(const Texts& x) {
    val result = val::object();
    result.set("kind", val("solved"));
    result.set("x", string_array(x));
    return result;
}

// The page offers "," and "."; any one character works as the window's would.
// `fractions`: the page's «Дроби в полях», a field may hold "1/3".
TFormatSettings settings_for(const std::string& separator, bool fractions = false) {
    if (!is_one_character(separator)) refuse_call("RangeError", "the separator is one character");
    TFormatSettings settings;
    settings.DecimalSeparator = separator;
    settings.Fractions = fractions;
    return settings;
}

// Each call that reads the fields as numbers also takes the fractions choice as its last
// argument; without it the choice is off.
template <class Result, Result (*call)(val, const std::string&, bool)>
Result without_fractions(val fields, const std::string& separator) {
    return call(fields, separator, false);
}

// Exactly N strings from the page, or the page's fault: a RangeError for another count, a
// TypeError for an element that is no string.
template <std::size_t N>
std::array<std::string, N> strings_of(val texts, const std::string& what) {
    if (!texts.isArray() || texts["length"].as<std::size_t>() != N)
        refuse_call("RangeError", what + " is an array of " + std::to_string(N) + " strings");
    std::array<std::string, N> result;
    for (std::size_t i = 0; i < N; ++i) {
        const val text = texts[i];
        if (!text.isString()) refuse_call("TypeError", what + "[" + std::to_string(i) + "] is not a string");
        result[i] = text.as<std::string>();
    }
    return result;
}

// The 272 A and Y texts in the solve's order.
std::array<std::string, field_count> field_array(val fields) {
    return strings_of<field_count>(fields, "a system");
}

#ifndef QUORVATEX_ANSWER_MODULE
val solve(val fields, const std::string& separator, bool fractions) {
    const TFormatSettings settings = settings_for(separator, fractions);
    const std::array<std::string, field_count> texts = field_array(fields);
    const solve_outcome outcome = solve_quietly(as_field_texts(texts), settings);
    switch (outcome.what) {
    case solve_outcome::kind::solved:
        return solved_result(outcome.x);
    case solve_outcome::kind::error:
        return text_result("error", outcome.text);
    case solve_outcome::kind::no_solution:
    case solve_outcome::kind::allocation_failed:
        break;
    }
    return text_result("message", outcome.text);
}

#else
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

val steps_with(val fields, const std::string& separator, const std::string& method, const std::string& numbers,
               bool fractions) {
    const TFormatSettings settings = settings_for(separator, fractions);
    const std::optional<steps_method> chosen = steps_method_named(method);
    if (!chosen) refuse_call("RangeError", "the method is gauss-jordan, gauss or program");
    if (numbers != "fractions" && numbers != "decimals") refuse_call("RangeError", "the numbers are fractions or decimals");
    const steps_numbers shown = numbers == "decimals" ? steps_numbers::decimals : steps_numbers::fractions;
    const std::array<std::string, field_count> texts = field_array(fields);
    solve_trace trace;
    const solve_outcome outcome = solve_quietly(as_field_texts(texts), settings, &trace);
    const solution_steps s = make_solution_steps(outcome, trace, *chosen, settings);
    val result = val::object();
    result.set("json", steps_json(s));
    result.set("latex", steps_latex_body(s, shown, settings));
    val cards = val::array();
    for (const std::string& card : steps_mathml_cards(s, shown, settings)) cards.call<void>("push", card);
    result.set("cards", cards);
    return result;
}

val steps(val fields, const std::string& separator, const std::string& method, const std::string& numbers) {
    return steps_with(fields, separator, method, numbers, false);
}

// A system typed as equations → {kind: "system", texts: [272 strings], names: [letters],
// fractions} | {kind: "error", text}: the reader's message, naming the line and the column.
val read_equations_text(const std::string& text, const std::string& separator) {
    const TFormatSettings settings = settings_for(separator);
    try {
        const equations_system system = read_equations(text, settings);
        val result = val::object();
        result.set("kind", val("system"));
        result.set("texts", string_array(system.texts));
        result.set("names", string_array(system.names.all()));
        result.set("fractions", val(system.fractions));
        return result;
    } catch (const equations_error& error) {
        val result = text_result("error", error.what());
        result.set("line", val(error.line));
        result.set("column", val(error.column));
        return result;
    } catch (const input_error& error) {
        return text_result("error", error.what());
    }
}

#endif

#ifndef QUORVATEX_ANSWER_MODULE
void check_place(std::size_t row, std::size_t column) {
    if (row >= matrix_order || column >= grid_columns) refuse_call("RangeError", "no A or Y field at that place");
}

val paste(const std::string& clipboard, std::size_t row, std::size_t column) {
    check_place(row, column);
    const paste_action action = read_paste(clipboard, row, column);
    switch (action.what) {
    case paste_action::kind::ordinary:
        return text_result("ordinary", action.text);
    case paste_action::kind::refused:
        return text_result("message", action.message);
    case paste_action::kind::block:
        break;
    }
    val list = val::array();
    for (const block_cell& cell : action.cells) {
        val entry = val::object();
        entry.set("index", val(field_index(cell.row, cell.column)));
        entry.set("text", page_text(cell.text));
        list.call<void>("push", entry);
    }
    val result = val::object();
    result.set("kind", val("block"));
    result.set("cells", list);
    result.set("reach", val(block_reach(action.cells)));
    return result;
}

// A system's text read as the window reads a drop; or the error display's text for a text
// of the wrong shape.
val system_from_text(std::string_view text) {
    std::array<std::string, field_count> fields;
    try {
        fields = filled_fields(text);
    } catch (const input_error& error) {
        return text_result("error", error_display_text(error.what()));
    }
    val result = val::object();
    result.set("kind", val("system"));
    result.set("fields", string_array(fields));
    return result;
}

val read_text(const std::string& text) {
    return system_from_text(text);
}

// What the module's script (input_bounds.js) scans a text against before the text may
// enter the module, and what it answers for the line it finds beyond them: the paste's
// message, or the reader's refusal as finish() gives it.
val input_bounds() {
    val bounds = val::object();
    bounds.set("lines", val(matrix_order));
    bounds.set("lineBytes", val(max_line_bytes));
    bounds.set("linkPrefix", val(std::string(system_link_prefix)));
    bounds.set("compressedLinkPrefix", val(std::string(compressed_system_link_prefix)));
    bounds.set("linkLineEnd", val(std::string(1, system_link_line_end)));
    return bounds;
}

std::size_t check_line(std::size_t line) {
    if (line < 1 || line > matrix_order + 1) refuse_call("RangeError", "a refused line is 1 to 17");
    return line;
}

val paste_refusal(std::size_t line) {
    return text_result("message", refused_line_text(check_line(line)));
}

val system_refusal(std::size_t line) {
    return text_result("error", error_display_text(refused_line_text(check_line(line))));
}

// The chunk is copied straight from the typed array into wasm memory.
void append_chunk(system_text_buffer& text, val chunk) {
    if (!chunk.instanceof(val::global("Uint8Array"))) refuse_call("TypeError", "append needs a Uint8Array");
    std::string bytes(chunk["length"].as<std::size_t>(), '\0');
    val(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<unsigned char*>(bytes.data())))
        .call<void>("set", chunk);
    text.append(bytes);
}

class SystemReader {
public:
    explicit SystemReader(const std::string& name) : name_(quoted_file_name(name)) {}

    bool wantsMore() const { return text_.wants_more(); }
    void append(val chunk) { append_chunk(text_, chunk); }

    val finish() const { return system_from_text(text_.text()); }

    // The browser could not read the file (gone, a folder, no permission): the error
    // display's text, as the window shows for a file it cannot read.
    val unreadable(const std::string& reason) const {
        return text_result("error", error_display_text(unreadable_text(name_, reason)));
    }

private:
    std::string name_;
    system_text_buffer text_;
};

// A compressed link's text, as the page inflates it, read as the plain link's is.
class LinkReader {
public:
    bool wantsMore() const { return text_.wants_more(); }
    void append(val chunk) { append_chunk(text_, chunk); }
    val finish() const { return system_from_text(text_.text()); }
    val damaged() const { return text_result("error", error_display_text(damaged_link_text())); }

private:
    system_text_buffer text_;
};

// The grid's block undo, as the window's: app's block_undo, the page only making the texts.
class BlockUndo {
public:
    val apply(val fields, val changes) { return apply_named(fields, changes, val::array()); }

    // apply, the system that comes in bringing its unknowns' names (a system typed as
    // equations with letters): [strings].
    val apply_named(val fields, val changes, val names) {
        if (!names.isArray()) refuse_call("TypeError", "names is an array of strings");
        std::vector<std::string> letters;
        const std::size_t named = names["length"].as<std::size_t>();
        for (std::size_t i = 0; i < named && i < matrix_order; ++i) {
            if (!names[i].isString()) refuse_call("TypeError", "a name is a string");
            letters.push_back(names[i].as<std::string>());
        }
        if (!changes.isArray()) refuse_call("TypeError", "changes is an array of {index, text}");
        std::vector<block_undo::change> wanted;
        const std::size_t count = changes["length"].as<std::size_t>();
        for (std::size_t i = 0; i < count; ++i) {
            const val c = changes[i];
            const val index = c["index"];
            const val text = c["text"];
            if (!index.isNumber() || !text.isString()) refuse_call("TypeError", "a change is {index, text}");
            const double at = index.as<double>();
            if (!(at >= 0 && at < static_cast<double>(field_count)) || at != static_cast<double>(static_cast<std::size_t>(at)))
                refuse_call("RangeError", "no A or Y field at that index");
            wanted.push_back({static_cast<std::size_t>(at), text.as<std::string>()});
        }
        return changes_of(steps_.apply(field_array(fields), wanted, named_unknowns(std::move(letters))));
    }

    val names() const { return string_array(steps_.names().all()); }

    val undo() { return changes_of(steps_.undo()); }
    bool pending() const { return steps_.pending(); }
    void forget() { steps_.forget(); }

private:
    static val changes_of(const std::vector<block_undo::change>& changes) {
        val list = val::array();
        for (const block_undo::change& c : changes) {
            val entry = val::object();
            entry.set("index", val(c.index));
            entry.set("text", page_text(c.text));
            list.call<void>("push", entry);
        }
        return list;
    }

    block_undo steps_;
};

std::string solution(val x) {
    return solution_text(strings_of<matrix_order>(x, "X"));
}

// The layout crosses into JavaScript as one JSON text that the engine parses at once: 288
// objects built field by field, each through its own calls, were most of the page's
// takeover on a phone.
void append_json_text(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

void append_field_entry(std::string& out, const std::string& id, const std::string& label,
                        std::optional<std::size_t> index, std::size_t row, std::optional<std::size_t> column,
                        const field_layout& place, int shift, bool shown, std::size_t cell) {
    const auto number = [&out](const char* name, long long value) {
        out += name;
        out += std::to_string(value);
    };
    const auto maybe = [&out](const char* name, std::optional<std::size_t> value) {
        out += name;
        out += value ? std::to_string(*value) : "null";
    };
    out += out.size() > 1 ? ",{\"id\":" : "{\"id\":";
    append_json_text(out, id);
    out += ",\"label\":";
    append_json_text(out, label);
    maybe(",\"index\":", index);
    number(",\"row\":", static_cast<long long>(row));
    maybe(",\"column\":", column);
    number(",\"left\":", place.field.left - shift);
    number(",\"top\":", place.field.top - grid_top);
    number(",\"width\":", place.field.width);
    number(",\"height\":", place.field.height);
    number(",\"labelLeft\":", place.label_left - shift);
    number(",\"labelTop\":", place.label_top - grid_top);
    out += shown ? ",\"shown\":true" : ",\"shown\":false";
    number(",\"cell\":", static_cast<long long>(cell));
    out += '}';
}

std::size_t check_order(std::size_t order) {
    if (order < smallest_order || order > largest_order) refuse_call("RangeError", "no such order");
    return order;
}

val sized_layout(std::size_t order) {
    check_order(order);
    const int shift = order_shift(order);
    std::string fields = "[";
    for (std::size_t i = 0; i < field_count; ++i) {
        const grid_place at = field_place(i);
        const bool y = at.column == y_column;
        append_field_entry(fields, field_object_name(i), grid_field_name(at.row, at.column), i, at.row, at.column,
                           grid_field_layout(at.row, at.column), y ? shift : 0, in_system_of_order(i, order),
                           y ? order : at.column);
    }
    for (std::size_t row = 0; row < matrix_order; ++row)
        append_field_entry(fields, result_object_name(row), result_field_name(row), std::nullopt, row, std::nullopt,
                           result_field_layout(row), shift, row < order, order + 1);
    fields += ']';
    return val::global("JSON").call<val>("parse", fields);
}

val layout() {
    return sized_layout(matrix_order);
}

std::size_t system_order(val fields, const std::string& separator, bool fractions) {
    const TFormatSettings settings = settings_for(separator, fractions);
    return smallest_system_order(field_array(fields), settings);
}

// The writer's text, or its refusal as the window shows it: the error display.
template <std::string (*write)(const system_field_texts&)>
val written(val fields) {
    const system_field_texts texts = field_array(fields);
    try {
        return text_result("text", write(texts));
    } catch (const input_error& error) {
        return text_result("error", error_display_text(error.what()));
    }
}

std::string sizes_not_offered(val fields, const std::string& separator, bool fractions) {
    return sizes_not_offered_text(field_array(fields), settings_for(separator, fractions));
}

val tab_order_ids(std::size_t order) {
    val ids = val::array();
    for (const tab_stop& stop : tab_order(check_order(order))) ids.call<void>("push", val(tab_stop_name(stop)));
    return ids;
}

val system_orders() {
    val orders = val::array();
    for (std::size_t n = smallest_order; n <= largest_order; ++n) orders.call<void>("push", val(n));
    return orders;
}

val kept_order(const std::string& text) {
    const std::optional<std::size_t> order = kept_system_order(text);
    return order ? val(*order) : val::null();
}

std::size_t opening_order(val kept, bool phone, std::size_t needed) {
    return opening_system_order(kept.isNull() ? std::nullopt : std::optional(check_order(kept.as<std::size_t>())),
                                phone, check_order(needed));
}

std::size_t fitting_order(std::size_t asked, std::size_t needed, std::size_t reach) {
    return fitting_system_order(check_order(asked), check_order(needed), reach == 0 ? 0 : check_order(reach));
}

std::size_t fitting_order_without_reach(std::size_t asked, std::size_t needed) {
    return fitting_order(asked, needed, 0);
}

bool button1_caption_shown(std::size_t order, bool phone) {
    return button1_shows_caption(check_order(order), phone);
}

val extent(std::size_t order) {
    const grid_extent area = sized_grid_extent(check_order(order));
    val result = val::object();
    result.set("width", val(area.width));
    result.set("height", val(area.height));
    result.set("button1Width", val(area.button1_width));
    result.set("xWidens", val(area.x_widens));
    return result;
}

val window_measures() {
    val result = val::object();
    result.set("fieldWidth", val(field_width));
    result.set("fieldHeight", val(field_height));
    result.set("labelHeight", val(label_height));
    result.set("buttonHeight", val(button1_bounds.height));
    result.set("buttonsLeft", val(button1_bounds.left));
    result.set("button2Width", val(button2_bounds.width));
    result.set("button3Width", val(button3_bounds.width));
    return result;
}

val page_texts() {
    const std::pair<const char*, std::string> texts[] = {
        {"caption", main_window_caption},
        {"description", page_description()},
        {"applicationTitle", std::string(application_title)},
        {"webAddress", maker_web_address},
        {"button1Caption", button1_caption()},
        {"button1Sentence", std::string(button1_sentence)},
        {"button2Caption", std::string(button2_caption)},
        {"button3Caption", std::string(button3_caption)},
        {"toolsCaption", std::string(page_tools_caption)},
        {"systemOrderCaption", std::string(system_order_caption)},
        {"separatorCaption", std::string(separator_caption)},
        {"commaSeparatorCaption", std::string(comma_separator_caption)},
        {"pointSeparatorCaption", std::string(point_separator_caption)},
        {"copySolutionCaption", std::string(copy_solution_caption)},
        {"clearSystemCaption", std::string(clear_system_caption)},
        {"undoCaption", std::string(undo_caption)},
        {"openSystemCaption", std::string(open_system_caption)},
        {"saveSystemCaption", std::string(save_system_caption)},
        {"copySystemCaption", std::string(copy_system_caption)},
        {"shareLinkCaption", std::string(share_link_caption)},
        {"equationsDialogCaption", std::string(equations_dialog_caption)},
        {"equationsHintText", std::string(equations_hint_text)},
        {"cancelCaption", std::string(cancel_caption)},
        {"solutionReportWindowCaption", std::string(solution_report_window_caption)},
        {"helpWindowCaption", std::string(help_window_caption)},
        {"helpText", std::string(help_text())},
        {"stepsWindowCaption", std::string(solution_steps_window_caption)},
        {"stepsMethodLabel", std::string(steps_method_label)},
        {"stepsGaussJordanCaption", std::string(steps_gauss_jordan_caption)},
        {"stepsGaussCaption", std::string(steps_gauss_caption)},
        {"stepsProgramCaption", std::string(steps_program_caption)},
        {"stepsNumbersLabel", std::string(steps_numbers_label)},
        {"stepsFractionsCaption", std::string(steps_fractions_caption)},
        {"stepsDecimalsCaption", std::string(steps_decimals_caption)},
        {"copyStepsLatexCaption", std::string(copy_steps_latex_caption)},
        {"printStepsCaption", std::string(print_steps_caption)},
        {"pictureWindowCaption", std::string(picture_window_caption)},
        {"savePictureCaption", std::string(save_picture_caption)},
        {"copyPictureCaption", std::string(copy_picture_caption)},
        {"resetPictureCaption", std::string(reset_picture_caption)},
        {"linesPictureHint", std::string(lines_picture_hint)},
        {"planesPictureHint", std::string(planes_picture_hint)},
        {"pictureFileName", std::string(picture_file_name)},
        {"closeCaption", std::string(close_caption)},
        {"okCaption", std::string(ok_caption)},
    };
    val result = val::object();
    for (const auto& [name, text] : texts) result.set(name, val(text));
    return result;
}

// The commands the page offers (window/commands.h), in the table's order.
val page_commands() {
    val list = val::array();
    for (const command& c : commands) {
        if (!(c.offered & on_page)) continue;
        val entry = val::object();
        entry.set("name", val(std::string(c.name)));
        entry.set("caption", val(std::string(c.caption)));
        entry.set("keys", val(key_text(c.keys)));
        entry.set("ariaKeys", val(aria_key_text(c.keys)));
        list.call<void>("push", entry);
    }
    return list;
}

val kind_result(const char* kind) {
    val result = val::object();
    result.set("kind", val(kind));
    return result;
}

// The plain fragment, and the text it carries as UTF-8 bytes for the page to compress.
val system_link(val fields) {
    const system_field_texts texts = field_array(fields);
    std::string text;
    try {
        text = system_link_text(texts);
    } catch (const input_error& error) {
        return text_result("error", error_display_text(error.what()));
    }
    val result = text_result("text", escaped_system_link(text));
    val bytes = val::global("Uint8Array").new_(text.size());
    bytes.call<void>("set", val(emscripten::typed_memory_view(text.size(), reinterpret_cast<const unsigned char*>(text.data()))));
    result.set("bytes", bytes);
    return result;
}

val shared_link(double plain_length, val compressed_length) {
    const auto length = [](double n) {
        if (!(n >= 0 && n <= static_cast<double>(std::numeric_limits<std::size_t>::max())) ||
            n != static_cast<double>(static_cast<std::size_t>(n)))
            refuse_call("RangeError", "a length is a count");
        return static_cast<std::size_t>(n);
    };
    const std::optional<std::size_t> compressed =
        compressed_length.isNull() ? std::nullopt : std::optional(length(compressed_length.as<double>()));
    switch (shared_link_form(length(plain_length), compressed)) {
    case link_form::plain: return kind_result("plain");
    case link_form::compressed: return kind_result("compressed");
    case link_form::none: break;
    }
    return text_result("message", too_long_link_text());
}

// A link's fragment is input from anywhere: it only ever reaches the reader. A compressed
// one the page inflates first, from `from` on, into a LinkReader.
val link_system(const std::string& fragment) {
    std::string_view rest = fragment;
    if (rest.starts_with('#')) rest.remove_prefix(1);
    if (rest.starts_with(compressed_system_link_prefix)) {
        val result = val::object();
        result.set("kind", val("compressed"));
        result.set("from", val(fragment.size() - rest.size() + compressed_system_link_prefix.size()));
        return result;
    }
    const std::optional<std::string> text = system_text_from_link(rest);
    if (!text) return kind_result("none");
    return system_from_text(*text);
}

template <const std::string_view& text>
std::string constant() {
    return std::string(text);
}
#endif

}  // namespace

#ifdef QUORVATEX_ANSWER_MODULE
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
    function("steps", &steps_with);
    function("readEquations", &read_equations_text);
    function("picture", &picture);
    function("picture", &picture_with);
    function("pictureFirstTurn", &picture_first_turn);
    function("pictureZoomed", &picture_zoomed);
    function("pictureMoved", &picture_moved);
}
#else
EMSCRIPTEN_BINDINGS(quorvatex) {
    using emscripten::function;
    function("solve", &solve);
    function("solve", &without_fractions<val, &solve>);
    function("paste", &paste);
    function("readText", &read_text);
    function("inputBounds", &input_bounds);
    function("pasteRefusal", &paste_refusal);
    function("systemRefusal", &system_refusal);
    emscripten::class_<SystemReader>("SystemReader")
        .constructor<const std::string&>()
        .function("wantsMore", &SystemReader::wantsMore)
        .function("append", &SystemReader::append)
        .function("finish", &SystemReader::finish)
        .function("unreadable", &SystemReader::unreadable);
    emscripten::class_<LinkReader>("LinkReader")
        .constructor<>()
        .function("wantsMore", &LinkReader::wantsMore)
        .function("append", &LinkReader::append)
        .function("finish", &LinkReader::finish)
        .function("damaged", &LinkReader::damaged);
    emscripten::class_<BlockUndo>("BlockUndo")
        .constructor<>()
        .function("apply", &BlockUndo::apply)
        .function("applyNamed", &BlockUndo::apply_named)
        .function("names", &BlockUndo::names)
        .function("undo", &BlockUndo::undo)
        .function("pending", &BlockUndo::pending)
        .function("forget", &BlockUndo::forget);
    function("layout", &layout);
    function("layout", &sized_layout);
    function("systemOrder", &system_order);
    function("systemOrder", &without_fractions<std::size_t, &system_order>);
    function("systemOrders", &system_orders);
    function("sizesNotOffered", &sizes_not_offered);
    function("sizesNotOffered", &without_fractions<std::string, &sizes_not_offered>);
    function("tabOrder", &tab_order_ids);
    function("keptSystemOrder", &kept_order);
    function("firstSystemOrder", &first_system_order);
    function("openingSystemOrder", &opening_order);
    function("fittingSystemOrder", &fitting_order);
    function("fittingSystemOrder", &fitting_order_without_reach);
    function("button1ShowsCaption", &button1_caption_shown);
    function("gridExtent", &extent);
    function("windowMeasures", &window_measures);
    function("pageTexts", &page_texts);
    function("pageCommands", &page_commands);
    function("systemFileText", &written<&system_file_text>);
    function("systemClipboardText", &written<&system_clipboard_text>);
    function("systemLink", &system_link);
    function("sharedLink", &shared_link);
    function("linkSystem", &link_system);
    function("initialText", &constant<initial_field_text>);
    function("staleStatusText", &constant<stale_status_text>);
    function("dimmedXText", &constant<dimmed_x_text>);
    function("clearedText", &constant<cleared_field_text>);
    function("solutionText", &solution);
    function("suggestedFileName", &constant<suggested_system_file_name>);
}
#endif
