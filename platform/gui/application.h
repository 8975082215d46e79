#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "exceptions.h"
#include "form.h"
#include "message_box.h"

class QApplication;
class QTranslator;

// The application object: brings Qt up, owns the windows, runs the event loop and shows
// the exceptions that reach it. While one lives, the global Application points to it.
class TApplication {
public:
    // Qt is given the program name and nothing else: the program reads its command line
    // itself before (ui/window_arguments), and none of it is meant for Qt.
    explicit TApplication(const char* program_name);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Starts Qt (unless it already runs), makes Qt's own texts (standard menus, buttons,
    // dialogs) Russian like the program's, and routes the core's message box to a dialog.
    void Initialize();

    // The caption of every message box.
    QString Title;

    // Where Initialize looks for Qt's Russian translation (qtbase_ru.qm): Qt's own
    // translations folder unless set before. Without the file Qt's texts stay English.
    QString QtTranslationsPath;
    bool QtTranslated() const { return qt_translation_ != nullptr; }

    // Creates a window that the application owns; the first one is the main form.
    template <class TFormClass>
    void CreateForm(TFormClass*& reference) {
        auto form = std::make_unique<TFormClass>();
        TFormClass* created = form.get();
        adopt(std::move(form));
        reference = created;
    }

    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // Shows the main form and runs the event loop until the main form is closed, even
    // while other windows are open.
    void Run();

    // The error display for an exception: its message, with the full stop rule.
    void ShowException(const Exception& exception);

private:
    void adopt(std::unique_ptr<TForm> form);

    TApplication* previous_;
    std::string program_name_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<QTranslator> qt_translation_;
    bool presenter_installed_ = false;
    message_presenter previous_presenter_;
    std::vector<std::unique_ptr<TForm>> forms_;  // destroyed before qt_
};

extern TApplication* Application;
