/*
 * Passes each text to the single current presenter, which callers can swap at run time.
 */
#include "message_box.h"

#include <cstdio>
#include <utility>

namespace {

void write_to_stderr(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

message_presenter& current_presenter() {
    // Built on first use, so it is ready even during static initialisation.
    static message_presenter presenter = write_to_stderr;
    return presenter;
}

}  // namespace

void message_box(std::string_view text) {
    current_presenter()(text);
}

message_presenter set_message_presenter(message_presenter presenter) {
    // message_box calls the stored presenter unchecked, so it must never be empty.
    if (!presenter) presenter = write_to_stderr;
    return std::exchange(current_presenter(), std::move(presenter));
}
