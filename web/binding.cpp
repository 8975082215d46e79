// The web page's module: the program's rules and texts for a page that only draws them.
// Every function answers in plain JavaScript values; no text the user reads is made here,
// each comes from app/ or the platform's runtime (the errors thrown at a call outside
// these shapes are English, for the page's developer).
//
//   solve(fields, separator)   fields: 272 strings in the solve's order (a0101 … a1616,
//                              y01 … y16), separator "," or "." (any one character) →
//                              {kind: "solved", x: [16 strings]}
//                              | {kind: "error", text}    the error display: stop icon, "OK"
//                              | {kind: "message", text}  a message box without icon
//                              The core may in principle show several messages during one
//                              solve; the outcome is the first (a failed solve shows one).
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
//   paste(clipboard, row, column)   a paste into the A or Y field at (row, column 0..16) →
//                              {kind: "ordinary", text} | {kind: "block", cells: [{index,
//                              text}]} | {kind: "message", text}; index in the solve's order
//   paste, readText and linkSystem take a text only within the reader's bounds (16 lines of
//   at most 65536 bytes): the module's script (input_bounds.js) scans it first and answers a
//   text beyond them with the reader's message for its line, the text never entering the
//   module, whose memory does not shrink again. The scan's measures and answers:
//   inputBounds()              {lines, lineBytes, linkPrefix, linkLineEnd}
//   pasteRefusal(line), systemRefusal(line)   for the line (1 … 17) beyond the bounds: paste's
//                              {kind: "message", text}, or finish()'s {kind: "error", text}
//   new SystemReader(name)     a dropped file in chunks: wantsMore(), append(Uint8Array),
//                              finish() → {kind: "system", fields: [272]} | {kind: "error",
//                              text}; unreadable(reason) → {kind: "error", text} naming the
//                              file, when the browser could not read it; delete() afterwards.
//   readText(text)             a dropped text: the shapes of finish()
//   layout(order = 16)         the window's 288 fields in tab order (A row by row, Y, X):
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
//   systemFileText(fields), systemClipboardText(fields), systemLink(fields)
//                              A and Y as the window saves and copies them, and as a link's
//                              fragment (without "#") → {kind: "text", text} | {kind: "error",
//                              text} (a field no system text can hold)
//   linkSystem(fragment)       an address's fragment (with or without "#") → {kind: "none"}
//                              for no system link, or the shapes of finish()
//   helpText(), caption(), webAddress(), fieldLabel(row, column), resultLabel(row),
//   fieldName(index), resultName(row), initialText(), clearedText(), solutionText(x),
//   button1Caption(), button2Caption(), button3Caption(), copySolutionCaption(),
//   clearSystemCaption(), helpWindowCaption(), solutionReportWindowCaption(), button1Sentence(), openSystemCaption(),
//   saveSystemCaption(), copySystemCaption(), shareLinkCaption(), systemOrderCaption(),
//   suggestedFileName()
//
// A call outside these shapes (a wrong count of fields, a row beyond the grid) throws a
// JavaScript RangeError or TypeError: it is the page's fault, never the user's.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "block_paste.h"
#include "grid.h"
#include "error_text.h"
#include "exact_report.h"
#include "help_text.h"
#include "input_error.h"
#include "input_file.h"
#include "maker.h"
#include "number_text.h"
#include "solution_report.h"
#include "solve_outcome.h"
#include "system_format.h"
#include "system_link.h"
#include "system_order.h"
#include "system_text.h"
#include "system_writer.h"
#include "window_layout.h"
#include "window_texts.h"

using emscripten::val;

namespace {

[[noreturn]] void refuse_call(const char* error, const std::string& why) {
    val::global(error).new_(val(why)).throw_();
}

val text_result(const char* kind, std::string_view text) {
    val result = val::object();
    result.set("kind", val(kind));
    result.set("text", val(std::string(text)));
    return result;
}

template <class Texts>
val string_array(const Texts& texts) {
    val array = val::array();
    for (const auto& text : texts) array.call<void>("push", val(std::string(text)));
    return array;
}

// The page offers "," and "."; any one character works as the window's would.
TFormatSettings settings_for(const std::string& separator) {
    if (!is_one_character(separator)) refuse_call("RangeError", "the separator is one character");
    TFormatSettings settings;
    settings.DecimalSeparator = separator;
    return settings;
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

val solve(val fields, const std::string& separator) {
    const TFormatSettings settings = settings_for(separator);
    const std::array<std::string, field_count> texts = field_array(fields);
    const solve_outcome outcome = solve_for_display(as_field_texts(texts), settings);
    switch (outcome.what) {
    case solve_outcome::kind::solved: {
        val result = val::object();
        result.set("kind", val("solved"));
        result.set("x", string_array(outcome.x));
        return result;
    }
    case solve_outcome::kind::error:
        return text_result("error", outcome.text);
    case solve_outcome::kind::message:
    case solve_outcome::kind::failed:
        break;
    }
    return text_result("message", outcome.text);
}

std::string report(val fields, const std::string& separator) {
    const TFormatSettings settings = settings_for(separator);
    const std::array<std::string, field_count> texts = field_array(fields);
    return make_solution_report(as_field_texts(texts), settings).text;
}

val exact(val fields, const std::string& separator) {
    const TFormatSettings settings = settings_for(separator);
    const std::array<std::string, field_count> texts = field_array(fields);
    const solution_report report = make_solution_report(as_field_texts(texts), settings);
    if (report.what == solution_report::status::error && report.failing_field)
        return text_result("error", report.error_text);
    const exact_x_text x = exact_x_of(report);
    if (x.what != exact_x_text::kind::solved) return text_result("message", x.text);
    val lines = val::array();
    std::string_view rest = x.text;
    for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1))
        lines.call<void>("push", val(std::string(rest.substr(0, end))));
    val result = val::object();
    result.set("kind", val("solved"));
    result.set("x", lines);
    return result;
}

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
        entry.set("text", val(std::string(cell.text)));
        list.call<void>("push", entry);
    }
    val result = val::object();
    result.set("kind", val("block"));
    result.set("cells", list);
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

class SystemReader {
public:
    explicit SystemReader(const std::string& name) : name_(quoted_file_name(name)) {}

    bool wantsMore() const { return text_.wants_more(); }

    // The chunk is copied straight from the typed array into wasm memory.
    void append(val chunk) {
        if (!chunk.instanceof(val::global("Uint8Array"))) refuse_call("TypeError", "append needs a Uint8Array");
        std::string bytes(chunk["length"].as<std::size_t>(), '\0');
        val(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<unsigned char*>(bytes.data())))
            .call<void>("set", chunk);
        text_.append(bytes);
    }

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

std::string help() {
    return std::string(help_text());
}

std::string caption() {
    return main_window_caption;
}

std::string web_address() {
    return maker_web_address;
}

std::string field_label(std::size_t row, std::size_t column) {
    check_place(row, column);
    return grid_field_name(row, column);
}

std::string result_label(std::size_t row) {
    check_place(row, 0);
    return result_field_name(row);
}

std::string field_name(std::size_t index) {
    if (index >= field_count) refuse_call("RangeError", "no field with that index");
    return field_object_name(index);
}

std::string result_name(std::size_t row) {
    check_place(row, 0);
    return result_object_name(row);
}

std::string solution(val x) {
    return solution_text(strings_of<matrix_order>(x, "X"));
}

val field_entry(const std::string& id, const std::string& label, val index, val row, val column,
                const field_layout& place, int shift, bool shown, std::size_t cell) {
    val entry = val::object();
    entry.set("id", val(id));
    entry.set("label", val(label));
    entry.set("index", index);
    entry.set("row", row);
    entry.set("column", column);
    entry.set("left", val(place.field.left - shift));
    entry.set("top", val(place.field.top - grid_top));
    entry.set("width", val(place.field.width));
    entry.set("height", val(place.field.height));
    entry.set("labelLeft", val(place.label_left - shift));
    entry.set("labelTop", val(place.label_top - grid_top));
    entry.set("shown", val(shown));
    entry.set("cell", val(cell));
    return entry;
}

std::size_t check_order(std::size_t order) {
    if (order < 1 || order > matrix_order) refuse_call("RangeError", "an order is 1 to 16");
    return order;
}

val sized_layout(std::size_t order) {
    check_order(order);
    const int shift = order_shift(order);
    val fields = val::array();
    for (std::size_t i = 0; i < field_count; ++i) {
        const grid_place at = field_place(i);
        const bool y = at.column == y_column;
        fields.call<void>("push", field_entry(field_object_name(i), grid_field_name(at.row, at.column), val(i),
                                              val(at.row), val(at.column), grid_field_layout(at.row, at.column),
                                              y ? shift : 0, in_system_of_order(i, order), y ? order : at.column));
    }
    for (std::size_t row = 0; row < matrix_order; ++row)
        fields.call<void>("push", field_entry(result_object_name(row), result_field_name(row), val::null(), val(row),
                                              val::null(), result_field_layout(row), shift, row < order, order + 1));
    return fields;
}

val layout() {
    return sized_layout(matrix_order);
}

std::size_t system_order(val fields, const std::string& separator) {
    const TFormatSettings settings = settings_for(separator);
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

// A link's fragment is input from anywhere: it only ever reaches the reader.
val link_system(const std::string& fragment) {
    std::string_view rest = fragment;
    if (rest.starts_with('#')) rest.remove_prefix(1);
    const std::optional<std::string> text = system_text_from_link(rest);
    if (!text) {
        val result = val::object();
        result.set("kind", val("none"));
        return result;
    }
    return system_from_text(*text);
}

template <const std::string_view& text>
std::string constant() {
    return std::string(text);
}

}  // namespace

EMSCRIPTEN_BINDINGS(quorvatex) {
    using emscripten::function;
    function("solve", &solve);
    function("report", &report);
    function("exact", &exact);
    function("solutionReportWindowCaption", &constant<solution_report_window_caption>);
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
    function("helpText", &help);
    function("caption", &caption);
    function("webAddress", &web_address);
    function("layout", &layout);
    function("layout", &sized_layout);
    function("systemOrder", &system_order);
    function("systemFileText", &written<&system_file_text>);
    function("systemClipboardText", &written<&system_clipboard_text>);
    function("systemLink", &written<&system_link_fragment>);
    function("linkSystem", &link_system);
    function("fieldLabel", &field_label);
    function("resultLabel", &result_label);
    function("fieldName", &field_name);
    function("resultName", &result_name);
    function("initialText", &constant<initial_field_text>);
    function("clearedText", &constant<cleared_field_text>);
    function("solutionText", &solution);
    function("button1Caption", &button1_caption);
    function("button2Caption", &constant<button2_caption>);
    function("button3Caption", &constant<button3_caption>);
    function("helpWindowCaption", &constant<help_window_caption>);
    function("copySolutionCaption", &constant<copy_solution_caption>);
    function("clearSystemCaption", &constant<clear_system_caption>);
    function("button1Sentence", &constant<button1_sentence>);
    function("openSystemCaption", &constant<open_system_caption>);
    function("saveSystemCaption", &constant<save_system_caption>);
    function("copySystemCaption", &constant<copy_system_caption>);
    function("shareLinkCaption", &constant<share_link_caption>);
    function("systemOrderCaption", &constant<system_order_caption>);
    function("suggestedFileName", &constant<suggested_system_file_name>);
}
