/*
 * Joins every entry field's textChanged to one single-shot timer owned by the window, so a burst
 * of edits ends in one refresh.
 */
#include "following_fields.h"

#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "edit.h"
#include "handler.h"
#include "unit1.h"

void follow_fields(TForm1& form, QWidget& window, std::function<void()> refresh) {
    auto* pause = new QTimer(&window);
    pause->setSingleShot(true);
    pause->setInterval(follow_delay_ms);
    QObject::connect(pause, &QTimer::timeout, &window, [&window, refresh = std::move(refresh)] {
        // Checked again here, since the window may have been hidden during the pause.
        if (window.isVisible()) run_handler(refresh);
    });
    for (std::size_t i = 0; i < field_count; ++i)
        QObject::connect(form.EntryField(i), &QLineEdit::textChanged, pause, [&window, pause] {
            if (window.isVisible()) pause->start();
        });
}
