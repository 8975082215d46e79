// Start-up with and without Qt's Russian translation. Its own program: a translation
// installed once stays for the whole process.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "application.h"
#include "edit.h"
#include "grid_entry.h"
#include "start_up.h"
#include "unit1.h"
#include "unit2.h"

namespace {

// Where the translation is missing (another distribution) the program starts all the
// same, and Qt's own texts stay English.
TEST(qt_translation, without_the_file_the_program_starts_with_qt_texts_in_english) {
    QTemporaryDir empty;
    TApplication application("quorvatex");
    application.QtTranslationsPath = empty.path();
    application.Initialize();  // Qt up for the timers; start-up's own call finds it running
    TForm1* main_form = nullptr;
    TForm2* help_form = nullptr;
    QStringList menu_texts;
    bool shown = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!main_form || !main_form->isVisible()) return;
        user.stop();
        shown = true;
        std::unique_ptr<QMenu> menu(main_form->grid->context_menu(main_form->a[0][0]));
        for (const QAction* action : menu->actions()) menu_texts << action->text();
        main_form->close();
    });
    user.start(10);
    QTimer guard;  // a start that hangs fails instead
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);

    EXPECT_EQ(start_up(main_form, help_form), 0);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(application.QtTranslated());
    EXPECT_TRUE(menu_texts.contains(QStringLiteral("&Paste\tCtrl+V"))) << menu_texts.join(u'|').toStdString();
    EXPECT_TRUE(menu_texts.contains(QStringLiteral("Копировать столбец X")));
}

}  // namespace
