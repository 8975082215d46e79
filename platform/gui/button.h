#pragma once

#include <QPushButton>

#include "notify_event.h"

// A push button whose click, with the mouse or from the keyboard (Space, or Enter while
// it has the focus), calls OnClick through run_handler.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent);

    TNotifyEvent OnClick;
};
