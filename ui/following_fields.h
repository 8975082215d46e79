#pragma once

#include <functional>

class QWidget;
class TForm1;

// How long the fields must rest before a window that follows them is recomputed.
inline constexpr int follow_delay_ms = 400;

// While `window` is shown, every change of an A or Y field of `form` restarts a pause;
// when the fields have rested for follow_delay_ms, `refresh` runs (through the handler, so
// an Exception shows with the error display). A keystroke never waits for it. For the
// windows that show something computed from the fields: the report, the steps.
void follow_fields(TForm1& form, QWidget& window, std::function<void()> refresh);
