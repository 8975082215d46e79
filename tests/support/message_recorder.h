#pragma once

#include <string>
#include <vector>

#include "message_box.h"

// Collects what message_box shows while it lives, instead of writing it anywhere.
class message_recorder {
public:
    message_recorder()
        : previous_(set_message_presenter([this](std::string_view text) { shown.emplace_back(text); })) {}
    ~message_recorder() { set_message_presenter(previous_); }
    message_recorder(const message_recorder&) = delete;
    message_recorder& operator=(const message_recorder&) = delete;

    std::vector<std::string> shown;

private:
    message_presenter previous_;
};
