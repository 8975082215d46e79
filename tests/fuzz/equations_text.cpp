// The equations reader on any bytes (whatever a text box or a file may hold): the first
// byte picks the decimal separator (',' or '.'), the rest is the text. read_equations must
// either refuse it with input_error, naming a line (and, past the reader's bounds, nothing
// more; otherwise the column too), or give a system whose texts are numbers or fractions
// in lowest terms, "0" beyond the system, "p/q" only where it says so; and that system,
// written back as equations with numbered unknowns, must read back to the very same texts.

#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>

#include "byte_reader.h"
#include "exact_solver.h"
#include "fraction_text.h"
#include "grid.h"
#include "property.h"
#include "system/equations_text.h"
#include "system/input_error.h"

namespace {

// The system's rows as "c·x1 + … = y", every coefficient and constant written out.
std::string as_equations(const equations_system& system) {
    std::string text;
    for (std::size_t i = 0; i < system.equations; ++i) {
        for (std::size_t c = 0; c < system.unknowns; ++c) {
            const std::string& t = system.texts[field_index(i, c)];
            const bool negative = t.starts_with('-');
            text += c == 0 ? (negative ? "-" : "") : (negative ? " - " : " + ");
            text += (negative ? t.substr(1) : t) + "·x" + std::to_string(c + 1);
        }
        if (system.unknowns == 0) text += "0";
        text += " = " + system.texts[field_index(i, y_column)] + "\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    byte_reader bytes(data, size);
    TFormatSettings settings;
    settings.DecimalSeparator = bytes.byte() % 2 ? "." : ",";
    const std::string_view text = bytes.rest();
    const std::string what = "'" + printable(text) + "'";
    equations_system system;
    try {
        system = read_equations(text, settings);
    } catch (const input_error& error) {
        static const std::regex place("^строка [1-9][0-9]*(, знак [1-9][0-9]*)?: .+");
        FUZZ_CHECK(std::regex_match(std::string(error.what()), place), what + ": " + error.what());
        return 0;
    }
    FUZZ_CHECK(system.equations >= 1 && system.equations <= matrix_order, what);
    FUZZ_CHECK(system.unknowns <= matrix_order, what);
    FUZZ_CHECK(system.names.empty() || system.names.size() == system.unknowns, what);
    TFormatSettings fields = settings;
    fields.Fractions = true;
    bool fraction = false;
    for (std::size_t i = 0; i < field_count; ++i) {
        const grid_place at = field_place(i);
        const std::string& t = system.texts[i];
        const bool inside = at.row < system.equations && (at.column < system.unknowns || at.column == y_column);
        if (!inside) FUZZ_CHECK(t == "0", what + ": a text beyond the system");
        const std::optional<TFractionText> read = ReadFraction(t, fields);
        FUZZ_CHECK(read.has_value(), what + ": a field text that is no number: " + t);
        if (t.find('/') != std::string::npos) {
            fraction = true;
            const exact_fraction v = exact_fraction_of(*read);
            FUZZ_CHECK(decimal_text(v.numerator) + "/" + decimal_text(v.denominator) == t, what + ": not in lowest terms: " + t);
        }
    }
    FUZZ_CHECK(fraction == system.fractions, what);

    // Numbered unknowns keep the columns; a system with no unknown has none to number.
    if (system.unknowns == 0) return 0;
    const std::string again = as_equations(system);
    equations_system back;
    try {
        back = read_equations(again, settings);
    } catch (const input_error& error) {
        FUZZ_CHECK(false, what + ": written back as '" + printable(again) + "', refused: " + error.what());
    }
    for (std::size_t i = 0; i < field_count; ++i) {
        const exact_fraction a = exact_fraction_of(*ReadFraction(system.texts[i], fields));
        const exact_fraction b = exact_fraction_of(*ReadFraction(back.texts[i], fields));
        FUZZ_CHECK(a == b, what + ": read back as another number at " + std::to_string(i));
    }
    return 0;
}
