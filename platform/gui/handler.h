#pragma once

#include <utility>

#include "application.h"
#include "exceptions.h"

// Every event handler runs through here, so that no Exception ever travels through Qt's
// event loop (Qt does not support that): it is shown with the error display, and the
// loop goes on with the next event, the windows keeping whatever the handler left.
template <class Handler>
void run_handler(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const Exception& exception) {
        Application->ShowException(exception);
    }
}
