// The page's first module, quorvatex.js (web/binding.h): what the first view and a solve
// need.
//
//   solve(fields, separator)   fields: 272 strings in the solve's order (a0101 … a1616,
//                              y01 … y16), separator "," or "." (any one character) →
//                              {kind: "solved", x: [16 strings]}
//                              | {kind: "error", text}    the error display: stop icon, "OK"
//                              | {kind: "message", text}  a message box without icon
//                              The core may in principle show several messages during one
//                              solve; the outcome is the first (a failed solve shows one).
//                              solve, systemOrder and sizesNotOffered take one more argument,
//                              last: the fractions choice (true: a field may hold "1/3");
//                              without it the choice is off.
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
#include <vector>

#include "answer/json_text.h"
#include "answer/solve_outcome.h"
#include "answer/status_text.h"
#include "binding.h"
#include "error_text.h"
#include "grid.h"
#include "number_text.h"
#include "steps/steps_texts.h"
#include "steps/practice_texts.h"
#include "system/block_paste.h"
#include "system/block_undo.h"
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
#include "window/page_texts.h"
#include "window/window_layout.h"
#include "window/window_texts.h"

// The calls that catch a refusal of the reader's or the writer's are first_reading.cpp's:
// this file is built without unwinding (web/CMakeLists.txt).
val system_from_text(std::string_view text);
val written_text(val fields, std::string (*write)(const system_field_texts&));
val system_link(val fields);

namespace {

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
        entry.set("text", page_string(cell.text));
        list.call<void>("push", entry);
    }
    val result = val::object();
    result.set("kind", val("block"));
    result.set("cells", list);
    result.set("reach", val(block_reach(action.cells)));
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
            entry.set("text", page_string(c.text));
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
// The layout crosses into JavaScript as one JSON text that the engine parses at once: 288
// objects built field by field, each through its own calls, were most of the page's
// takeover on a phone.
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
    out += json_string(id);
    out += ",\"label\":";
    out += json_string(label);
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

// The writer's text, or its refusal as the window shows it (first_reading.cpp).
template <std::string (*write)(const system_field_texts&)>
val written(val fields) {
    return written_text(fields, write);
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

// Every text the page's markup holds: window/'s table of them, joined with steps/' own.
val page_texts() {
    val result = val::object();
    for (const page_text& t : window_page_texts()) result.set(std::string(t.name), val(t.text));
    for (const named_text& t : steps_page_texts) result.set(std::string(t.name), val(std::string(t.text)));
    for (const named_text& t : practice_page_texts) result.set(std::string(t.name), val(std::string(t.text)));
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

}  // namespace

EMSCRIPTEN_BINDINGS(quorvatex) {
    using emscripten::function;
    function("solve", &solve);
    function("solve", &without_fractions<val, &solve>);
    function("paste", &paste);
    function("readText", &read_text);
    function("inputBounds", &input_bounds);
    function("pasteRefusal", &paste_refusal);
    function("systemRefusal", &system_refusal);
    kept_class<SystemReader>("SystemReader")
        .constructor<const std::string&>()
        .method<&SystemReader::wantsMore>("wantsMore")
        .method<&SystemReader::append>("append")
        .method<&SystemReader::finish>("finish")
        .method<&SystemReader::unreadable>("unreadable");
    kept_class<LinkReader>("LinkReader")
        .constructor<>()
        .method<&LinkReader::wantsMore>("wantsMore")
        .method<&LinkReader::append>("append")
        .method<&LinkReader::finish>("finish")
        .method<&LinkReader::damaged>("damaged");
    kept_class<BlockUndo>("BlockUndo")
        .constructor<>()
        .method<&BlockUndo::apply>("apply")
        .method<&BlockUndo::apply_named>("applyNamed")
        .method<&BlockUndo::names>("names")
        .method<&BlockUndo::undo>("undo")
        .method<&BlockUndo::pending>("pending")
        .method<&BlockUndo::forget>("forget");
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
