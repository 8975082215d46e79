// The answer module's readEquations (answer_module.cpp has the rest): a file of its own, as
// the one call of the module that catches the reader's exceptions, so that the rest is built
// without unwinding.

#include <emscripten/val.h>

#include <string>

#include "binding.h"
#include "system/equations_text.h"
#include "system/input_error.h"

// A system typed as equations → {kind: "system", texts, names, fractions} | {kind: "error",
// text, line, column}: the reader's message, naming the line and the column.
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
