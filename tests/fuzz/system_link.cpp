// A link's fragment on any bytes (the page reads whatever address it is opened with): the
// text decoded from "system=" and the bytes must be what an independent decoding gives, cut
// no earlier than the reader's own refusal and never longer than the reader's bound. The same
// bytes, cut at NUL into the 272 texts of A and Y, must make a fragment of the link's own
// characters that reads back as each text, or be refused for the first text (in the lines'
// order) that holds a ";", a tab or a line break, as the writer refuses it, or for a line
// that would read back longer than the reader takes; the text a compressed link carries is
// the very text the plain one decodes to.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "property.h"
#include "system/input_error.h"
#include "system/system_format.h"
#include "system/system_link.h"
#include "system/system_text.h"
#include "system/system_writer.h"

namespace {

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = static_cast<char>(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::string independent_decoding(std::string_view body) {
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '%' && i + 2 < body.size() && hex(body[i + 1]) >= 0 &&
            hex(body[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hex(body[i + 1]) * 16 + hex(body[i + 2])));
            i += 2;
        } else {
            out.push_back(body[i] == '/' ? '\n' : body[i]);
        }
    }
    return out;
}

std::string outcome(std::string_view text) {
    try {
        const auto fields = filled_fields(text);
        std::string joined;
        for (const std::string& f : fields) joined.append(f).push_back('\0');
        return joined;
    } catch (const input_error& e) {
        return std::string("error: ") + e.what();
    }
}

void check_round_trip(std::string_view bytes, const std::string& what) {
    system_field_texts texts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < field_count; ++i) {
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        texts[i] = start <= bytes.size() ? std::string(bytes.substr(start, end - start)) : std::string();
        start = end + 1;
    }
    std::optional<std::string> refused_by_writer;
    try {
        system_file_text(texts);
    } catch (const input_error& e) {
        refused_by_writer = e.what();
    }
    std::string fragment;
    try {
        fragment = system_link_fragment(texts);
    } catch (const input_error& e) {
        FUZZ_CHECK(refused_by_writer.has_value(), what + ": the link refused what the writer writes");
        const std::string by_link = e.what();
        // A line too long for the reader: the link's lines, less the "0" fields it leaves
        // out, are never longer than the file's.
        if (by_link.starts_with("Строка")) {
            FUZZ_CHECK(refused_by_writer->starts_with("Строка"), what + ": the link refused a line the writer writes");
            return;
        }
        FUZZ_CHECK(by_link.substr(0, by_link.find("нельзя")) == refused_by_writer->substr(0, refused_by_writer->find("нельзя")),
                   what + ": the link refused another field than the writer");
        return;
    }
    FUZZ_CHECK(!refused_by_writer || refused_by_writer->starts_with("Строка"),
               what + ": the link wrote what the writer refuses");
    FUZZ_CHECK(fragment.starts_with(system_link_prefix), what + ": no prefix");
    for (const char c : std::string_view(fragment).substr(system_link_prefix.size()))
        FUZZ_CHECK((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       std::string_view("-._~,+%;/").find(c) != std::string_view::npos,
                   what + ": a character no address keeps as it is");
    const std::optional<std::string> text = system_text_from_link(fragment);
    FUZZ_CHECK(text.has_value(), what + ": the link is no link");
    FUZZ_CHECK(*text == system_link_text(texts), what + ": the compressed form would carry another text");
    const auto read = filled_fields(*text);
    for (std::size_t i = 0; i < field_count; ++i)
        FUZZ_CHECK(read[i] == texts[i], what + ": field " + std::to_string(i) + " reads back differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string what = "input '" + printable(bytes) + "'";

    FUZZ_CHECK(!system_text_from_link(bytes).has_value() || bytes.starts_with(system_link_prefix),
               what + ": a fragment without the prefix taken for a system");
    const std::string fragment = std::string(system_link_prefix) + std::string(bytes);
    const std::optional<std::string> text = system_text_from_link(fragment);
    FUZZ_CHECK(text.has_value(), what + ": a system link not taken for one");
    const std::string full = independent_decoding(bytes);
    FUZZ_CHECK(text->size() <= max_system_bytes && full.substr(0, text->size()) == *text,
               what + ": the decoded text is not a prefix of the independent decoding within the bound");
    // Stopping early may not change what the reader makes of it.
    FUZZ_CHECK(outcome(*text) == outcome(full) || full.size() > max_system_bytes,
               what + ": the text cut short reads differently");

    check_round_trip(bytes, what);
    return 0;
}
