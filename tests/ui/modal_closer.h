#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

// Waits for the next application-modal message box, lets `inspect` look at it while it
// is open, then presses its first button: the one way a test meets the real dialog.
class modal_closer {
public:
    explicit modal_closer(std::function<void(QMessageBox&)> inspect) : inspect_(std::move(inspect)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            timer_.stop();
            seen = true;
            inspect_(*box);
            box->buttons().front()->click();
        });
        timer_.start(10);
    }

    bool seen = false;

private:
    std::function<void(QMessageBox&)> inspect_;
    QTimer timer_;
};
