#include "button.h"

#include "handler.h"

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    // A focused button takes Enter as well as Space, in any window, not only in dialogs.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] {
        run_handler([this] {
            if (OnClick) OnClick(this);
        });
    });
}
