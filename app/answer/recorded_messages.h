#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "message_box.h"

// Collects the core's messages while it lives instead of showing them, and puts the
// presenter back however the work ends: for a front end that presents them itself.
class recorded_messages {
public:
    recorded_messages()
        : previous_(set_message_presenter([this](std::string_view text) { shown.emplace_back(text); })) {}
    ~recorded_messages() { set_message_presenter(std::move(previous_)); }
    recorded_messages(const recorded_messages&) = delete;
    recorded_messages& operator=(const recorded_messages&) = delete;

    std::vector<std::string> shown;

private:
    message_presenter previous_;
};
