#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

#include "application.h"
#include "desktop_identity.h"
#include "exceptions.h"
#include "handler.h"
#include "window/window_texts.h"

// Start-up: the application object, its title, its name and icon on the desktop, the main
// form, then the help form (hidden), and the event loop until the main form is closed. An
// Exception on the way is shown with the error display, and a start that failed ends as
// quietly as a normal one: 0 either way.
// `once_running`, when given, runs as the loop's first event, with the main form shown: an
// error it raises is shown above the window like any handler's.
template <class TMainForm, class THelpForm>
int start_up(TMainForm*& main_form, THelpForm*& help_form, std::function<void()> once_running = {}) {
    try {
        Application->Initialize();
        Application->Title = QString::fromUtf8(application_title.data(), qsizetype(application_title.size()));
        set_desktop_identity();
        Application->CreateForm(main_form);
        Application->CreateForm(help_form);
        if (once_running)
            QMetaObject::invokeMethod(
                qApp, [run = std::move(once_running)] { run_handler(run); }, Qt::QueuedConnection);
        Application->Run();
    } catch (const Exception& exception) {
        Application->ShowException(exception);
    }
    return 0;
}
