// The main window's help and web-site buttons, clicked as the user clicks them, with both
// windows created as start-up creates them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

#include "error_display.h"
#include "message_recorder.h"
#include "shell.h"
#include "unit1.h"
#include "unit2.h"
#include "window/maker.h"

namespace {

// Receives what QDesktopServices would hand to the desktop for one URL scheme.
class url_catcher : public QObject {
    Q_OBJECT

public:
    // The handler is registered by slot name, so open must stay a slot taking one QUrl and the
    // class needs its Q_OBJECT. Nothing checks the name at compile time.
    explicit url_catcher(const QString& scheme) : scheme_(scheme) {
        QDesktopServices::setUrlHandler(scheme_, this, "open");
    }
    // The registration is process-wide. Ending it with the catcher keeps later tests from sending
    // their addresses here.
    ~url_catcher() override { QDesktopServices::unsetUrlHandler(scheme_); }

    std::vector<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url); }

private:
    QString scheme_;
};

// Each test gets its own pair of windows, owned here, while the globals Form1 and Form2 only point
// at them. The help window is created but not shown, so a test that sees it visible knows a click
// did that.
class HelpCommands : public ::testing::Test {
protected:
    void SetUp() override {
        main_window = std::make_unique<TForm1>();
        help_window = std::make_unique<TForm2>();
        Form1 = main_window.get();
        Form2 = help_window.get();
        // The presenter writes into this fixture, so it must not outlive it. It is replaced before
        // the assertion below can end SetUp, which means TearDown has a valid previous presenter
        // to put back even then.
        previous_error_presenter = set_error_presenter([this](const QString& text) { errors.push_back(text); });
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        activate(Form1);
    }

    // This runs before the fixture's members are destroyed, so the globals are cleared while both
    // windows still exist and do not dangle afterwards.
    void TearDown() override {
        set_error_presenter(previous_error_presenter);
        Form1 = nullptr;
        Form2 = nullptr;
    }

    // A failed assertion leaves only this helper. The calling test is marked as failed but carries
    // on.
    static void activate(QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Hidden windows count too, so a result of 1 shows that no second help window was made, not
    // merely that one is in view.
    static int help_windows() {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TForm2*>(window)) ++count;
        return count;
    }

    // Counts windows of every kind, so a message box left open would raise the number as well.
    static int visible_windows() {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) ++count;
        return count;
    }

    std::unique_ptr<TForm1> main_window;
    std::unique_ptr<TForm2> help_window;
    std::vector<QString> errors;
    error_presenter previous_error_presenter;
    message_recorder messages;
};

}  // namespace

TEST_F(HelpCommands, HelpButtonShowsTheOneHelpWindowAndBringsItBackToTheFront) {
    ASSERT_FALSE(Form2->isVisible());
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form2));
    EXPECT_FALSE(Form2->isModal());

    // With the main window in front again, the second click meets a help window that is already
    // visible and has to activate it.
    activate(Form1);
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form2));
    EXPECT_EQ(help_windows(), 1);
    EXPECT_EQ(visible_windows(), 2);
}

TEST_F(HelpCommands, ClosingHidesTheHelpWindowWhichComesBackAsItWas) {
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form2));
    Form2->resize(500, 500);
    // The bars must have their new ranges before the values are set, because a scroll bar clamps
    // to its range. At 120 pixels per inch the client is 500 - 6 - 20 = 474 pixels each way,
    // giving maxima of 326 and 503, so 37 and 211 both fit.
    QApplication::processEvents();
    Form2->horizontalScrollBar()->setValue(37);
    Form2->verticalScrollBar()->setValue(211);
    // A QPointer turns null when its object is deleted, which tells a window hidden by closing
    // from one destroyed by it.
    const QPointer<TForm2> same(Form2);

    EXPECT_TRUE(Form2->close());
    QApplication::processEvents();
    ASSERT_FALSE(same.isNull());
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_TRUE(Form1->isVisible());

    activate(Form1);
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form2));
    EXPECT_EQ(Form2, same.data());
    EXPECT_EQ(Form2->size(), QSize(500, 500));
    EXPECT_EQ(Form2->horizontalScrollBar()->value(), 37);
    EXPECT_EQ(Form2->verticalScrollBar()->value(), 211);
}

TEST_F(HelpCommands, MainWindowTakesInputAndSolvesWhileTheHelpWindowIsOpen) {
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    activate(Form1);
    for (auto [field, text] : {std::pair{Form1->a[0][0], "2"}, std::pair{Form1->y[0], "4,5"}}) {
        QTest::mouseClick(field, Qt::LeftButton);
        EXPECT_TRUE(field->hasFocus());
        // Typing replaces the selected text. Without this the digits would be inserted into the
        // field's initial text.
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(text));
    }
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    // All other inputs are zero, so the first row reads 2 * x = 4,5 and x is 2,25, written with
    // eight decimals.
    EXPECT_EQ(Form1->x[0]->text(), QStringLiteral("2,25000000"));
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_TRUE(errors.empty());
}

TEST_F(HelpCommands, WebSiteButtonHandsTheMakersAddressToTheShellAndSaysNothing) {
    std::vector<std::string> handed;
    const shell_opener previous = set_shell_opener([&handed](std::string_view address) { handed.emplace_back(address); });
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    // The opener holds a reference to the local vector, so it is taken out before that vector goes
    // out of scope.
    set_shell_opener(previous);

    EXPECT_EQ(handed, std::vector<std::string>{maker_web_address});
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(visible_windows(), 1);
}

// Without a replaced opener the address goes to the desktop's handler for its scheme,
// which a test can take over; offscreen nothing else could open it anyway.
TEST_F(HelpCommands, WebSiteButtonReachesTheDesktopsHandlerForWebAddresses) {
    // The scheme is read from the address itself, so the catcher still fits if the address changes
    // to another scheme.
    const QUrl address(QString::fromUtf8(maker_web_address));
    url_catcher desktop(address.scheme());
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened.front().toString().toStdString(), std::string(maker_web_address));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(errors.empty());
}

// Offscreen there is no desktop to open anything: the command still returns quietly.
TEST_F(HelpCommands, WebSiteButtonSaysNothingWhenTheAddressCannotBeOpened) {
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) GTEST_SKIP() << "would open a browser";
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(visible_windows(), 1);
}

#include "help_commands_test.moc"
