// The first module's calls that catch a refusal of the system reader's or writer's
// (first_module.cpp has the rest): a file of their own, built with unwinding, so that the
// rest of the module is built without.

#include <emscripten/val.h>

#include <array>
#include <string>
#include <string_view>

#include "binding.h"
#include "error_text.h"
#include "grid.h"
#include "system/input_error.h"
#include "system/system_link.h"
#include "system/system_text.h"
#include "system/system_writer.h"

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

// The writer's text, or its refusal as the window shows it: the error display.
val written_text(val fields, std::string (*write)(const system_field_texts&)) {
    const system_field_texts texts = field_array(fields);
    try {
        return text_result("text", write(texts));
    } catch (const input_error& error) {
        return text_result("error", error_display_text(error.what()));
    }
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
