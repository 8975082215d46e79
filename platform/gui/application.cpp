/*
 * Sets up the Qt side of the program around one application object, runs the main form and takes
 * the set-up down again. The constructor registers the object; Initialize creates a QApplication
 * if none exists and installs the translation and the message presenter, so it has to come before
 * Run. Run then blocks in the event loop until the main form closes or something else quits it.
 */
#include "application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "decimal_separator.h"
#include "deferred_icons.h"
#include "error_display.h"
#include "error_text.h"
#include "message_dialog.h"

TApplication* Application = nullptr;

namespace {

// The safety net behind run_handler: an Exception that escapes an event handler anyway
// is shown here and the event counts as not handled.
class guarded_application final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const Exception& exception) {
            if (Application) Application->ShowException(exception);
            return false;
        }
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LocaleChange) refresh_decimal_separator();
        return QApplication::event(event);
    }
};

void show_message(std::string_view text) {
    show_message_dialog(Application ? Application->Title : QString(), QMessageBox::NoIcon,
                        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace

TApplication::TApplication(const char* program_name)
    : QtTranslationsPath(QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
      previous_(Application),
      program_name_(program_name ? program_name : "quorvatex") {
    // QApplication refers to argv for its whole life, so this points into the member string, whose
    // buffer must stay put.
    argv_[0] = program_name_.data();
    Application = this;
}

// Forms go last to first while the QApplication created here still exists, and the translator goes
// before it too.
TApplication::~TApplication() {
    while (!forms_.empty()) forms_.pop_back();
    if (presenter_installed_) set_message_presenter(std::move(previous_presenter_));
    qt_translation_.reset();
    qt_.reset();
    Application = previous_;
}

void TApplication::Initialize() {
    if (!QApplication::instance()) {
        qt_ = std::make_unique<guarded_application>(argc_, argv_);
        // Closing the main form ends the program, whatever else is open (see Run).
        QApplication::setQuitOnLastWindowClosed(false);
        defer_overflow_icons();
    }
    refresh_decimal_separator();
    if (!qt_translation_) {
        // The program speaks Russian whatever the desktop's language; its numbers still
        // follow the desktop's locale.
        auto translation = std::make_unique<QTranslator>();
        // On failure the local pointer frees the translator and qt_translation_ stays empty, so
        // another Initialize tries again.
        if (translation->load(QStringLiteral("qtbase_ru"), QtTranslationsPath) &&
            QCoreApplication::installTranslator(translation.get()))
            qt_translation_ = std::move(translation);
    }
    // The flag keeps a second call from saving show_message as its own predecessor, which the
    // destructor would then restore.
    if (!presenter_installed_) {
        previous_presenter_ = set_message_presenter(show_message);
        presenter_installed_ = true;
    }
}

void TApplication::adopt(std::unique_ptr<TForm> form) {
    forms_.push_back(std::move(form));
}

void TApplication::Run() {
    TForm* main_form = MainForm();
    if (!main_form) return;
    const auto connection = QObject::connect(main_form, &TForm::closed, qApp, &QCoreApplication::quit);
    main_form->show();
    QApplication::exec();
    // The connection serves this loop only, so repeated runs do not pile up connections.
    QObject::disconnect(connection);
}

void TApplication::ShowException(const Exception& exception) {
    show_error(QString::fromStdString(error_display_text(exception.Message())));
}
