// "График системы…": the picture of the fields' system in a non-modal window, turned and
// zoomed from the keyboard, read by a screen reader, saved and copied, following the fields.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <vector>

#include "error_recorder.h"
#include "file_dialog.h"
#include "following_fields.h"
#include "grid_entry.h"
#include "grid_fixture.h"
#include "main_menu.h"
#include "picture_window.h"
#include "window/commands.h"

namespace {

// The file dialog answered with a name of the test's, for as long as it lives.
class dialog_answer {
public:
    // Swaps in an asker that records each request and answers with the fixed name, keeping the
    // replaced one in previous_. The asker holds this, so asked has to exist before it is
    // installed; the declaration order below, asked before previous_, ensures that.
    explicit dialog_answer(QString answer)
        : previous_(set_file_name_asker([this, answer](QWidget*, const file_dialog_request& request) {
              asked.push_back(request);
              return answer;
          })) {}
    // The destructor body runs before the members are destroyed, so the recording asker is
    // replaced while asked still exists.
    ~dialog_answer() { set_file_name_asker(previous_); }
    // A copy would restore the previous asker a second time, and the installed asker would still
    // write to the original's list.
    dialog_answer(const dialog_answer&) = delete;
    dialog_answer& operator=(const dialog_answer&) = delete;

    // One entry per dialog request, in order. A test reads it to see how often the dialog was
    // asked for and with what caption and filter.
    std::vector<file_dialog_request> asked;

private:
    file_name_asker previous_;
};

class picture_test : public grid_fixture {
protected:
    // Every field 0, then the rows given (A's numbers, Y last).
    void system(const std::vector<std::vector<const char*>>& rows) {
        // Clearing first keeps a smaller system from inheriting coefficients of a larger one set
        // earlier in the same test. Fields whose names start with x are left alone.
        for (auto* f : form->Content()->findChildren<TEdit*>())
            if (!f->objectName().startsWith(QLatin1Char('x'))) f->setText(QStringLiteral("0"));
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t j = 0; j < rows[i].size(); ++j) {
                // The last number of a row goes to column 16, whatever the row's length. {"1",
                // "1", "5"} fills columns 0 and 1 of A and puts 5 in column 16, leaving the
                // columns between at 0.
                const bool y = j + 1 == rows[i].size();
                field(grid_name(static_cast<int>(i), y ? 16 : static_cast<int>(j)))->setText(QString::fromUtf8(rows[i][j]));
            }
    }

    QAction* bar_item() const { return form->MenuBar->item(command_id::picture); }

    // Waits until the fields have rested and the item says whether there is a picture.
    void settle() { QTest::qWait(follow_delay_ms + 150); }

    // Settles first, because the item behind the key is enabled or disabled only after the fields
    // rest. The result is null when no window opened, so callers assert on it before use.
    picture_window* open() {
        settle();
        key("a0101", Qt::Key_G, Qt::ControlModifier);
        return window();
    }

    // The empty name matches any object name, so the window is found by its type alone, among the
    // form's direct children.
    picture_window* window() const { return form->findChild<picture_window*>(QString(), Qt::FindDirectChildrenOnly); }

    // Closes a window still there before the base fixture's own teardown runs.
    void TearDown() override {
        if (picture_window* w = window()) w->close();
        grid_fixture::TearDown();
    }
};

TEST_F(picture_test, the_key_opens_the_crossing_lines_and_a_screen_reader_reads_the_answer_and_the_legend) {
    system({{"1", "1", "5"}, {"1", "-1", "-1"}});
    // Taken before the window opens and compared afterwards, to show that drawing the picture
    // changes no field.
    const field_map before = all_texts();
    error_recorder errors;
    picture_window* shown = open();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    // The window is a child of the form, yet it must be a top-level window and not a widget
    // embedded in the form.
    EXPECT_TRUE(shown->isWindow());
    EXPECT_FALSE(shown->isModal());
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("График системы"));
    EXPECT_EQ(shown->Sentence->text(), QStringLiteral("Прямые пересекаются в точке (2; 3)"));
    EXPECT_EQ(shown->Canvas->accessibleName(), QStringLiteral("Прямые пересекаются в точке (2; 3)"));
    // Coefficients of 1 are written without the number, and a minus becomes the sign between
    // terms. The two lines add up to 2x = 4, so x = 2 and y = 3, the point in the sentence.
    EXPECT_EQ(shown->Canvas->accessibleDescription(), QStringLiteral("1: x + y = 5\n2: x - y = -1"));
    // The canvas has the focus from the start, so the keyboard works on the picture without a
    // click first.
    EXPECT_EQ(shown->focusWidget(), shown->Canvas);
    EXPECT_EQ(shown->SavePicture->text(), QStringLiteral("Сохранить рисунок…"));
    EXPECT_EQ(shown->CopyPicture->text(), QStringLiteral("Копировать рисунок"));
    EXPECT_EQ(all_texts(), before);
    EXPECT_TRUE(errors.shown.isEmpty());
    // The bar's item opens the same one window.
    bar_item()->trigger();
    EXPECT_EQ(form->findChildren<picture_window*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

TEST_F(picture_test, three_planes_turn_with_the_arrows_and_by_dragging_and_home_turns_them_back) {
    // The point (1; 2; 3) satisfies all three rows: 1 + 2 + 3 = 6, 1 - 2 = -1 and 2 + 3 = 5. The
    // zero coefficients must vanish from the description below.
    system({{"1", "1", "1", "6"}, {"1", "-1", "0", "-1"}, {"0", "1", "1", "5"}});
    picture_window* shown = open();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Sentence->text(), QStringLiteral("Плоскости пересекаются в точке (1; 2; 3)"));
    EXPECT_EQ(shown->Canvas->accessibleDescription(), QStringLiteral("1: x + y + z = 6\n2: x - y = -1\n3: y + z = 5"));
    picture_canvas* canvas = shown->Canvas;
    EXPECT_EQ(canvas->turn(), first_turn);
    const struct {
        // The turns add up: each row expects the result of its own key and those before it, so the
        // order matters. Left undoes Right and Down undoes Up, which ends at first_turn.
        Qt::Key key;
        picture_turn after;
    } turns[] = {{Qt::Key_Right, {first_turn.azimuth + turn_step, first_turn.elevation}},
                 {Qt::Key_Up, {first_turn.azimuth + turn_step, first_turn.elevation + turn_step}},
                 {Qt::Key_Left, {first_turn.azimuth, first_turn.elevation + turn_step}},
                 {Qt::Key_Down, first_turn}};
    for (const auto& t : turns) {
        QTest::keyClick(canvas, t.key);
        EXPECT_DOUBLE_EQ(canvas->turn().azimuth, t.after.azimuth) << t.key;
        EXPECT_DOUBLE_EQ(canvas->turn().elevation, t.after.elevation) << t.key;
    }
    // The saved SVG is of the turn shown.
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_NE(shown->shown_svg().find("data-turn=\"35 20\""), std::string::npos);

    const QPointF from(canvas->width() / 2.0, canvas->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, from, canvas->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &press);
    const QPointF to = from + QPointF(canvas->width() / 4.0, 0);
    // Qt reports a move with no button of its own; the held left button is in the buttons state,
    // which marks this as a drag.
    QMouseEvent move(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &move);
    // Dragging a quarter of the width to the right adds 45 to the azimuth of 35, giving 80. The
    // vertical position stays the same, so only the azimuth is checked.
    EXPECT_NEAR(canvas->turn().azimuth, 35 + 45, 1e-9);

    QTest::keyClick(canvas, Qt::Key_Home);
    EXPECT_EQ(canvas->turn(), first_turn);
}

TEST_F(picture_test, lines_zoom_and_move_and_home_brings_back_the_first_view) {
    system({{"1", "1", "5"}, {"1", "-1", "-1"}});
    picture_window* shown = open();
    ASSERT_NE(shown, nullptr);
    picture_canvas* canvas = shown->Canvas;
    // The view holds left, right, bottom and top in the system's coordinates, in that order.
    const std::array<double, 4> first = canvas->shown_view();
    const double width = first[1] - first[0];
    QTest::keyClick(canvas, Qt::Key_Plus);
    std::array<double, 4> v = canvas->shown_view();
    // One step in divides the width by 1.25, and the next check requires the centre to stay put.
    // Tolerances scale with the first width, so they suit a view of any size.
    EXPECT_NEAR(v[1] - v[0], width / 1.25, 1e-9 * width);
    EXPECT_NEAR((v[0] + v[1]) / 2, (first[0] + first[1]) / 2, 1e-9 * width);
    QTest::keyClick(canvas, Qt::Key_Minus);
    QTest::keyClick(canvas, Qt::Key_Minus);
    v = canvas->shown_view();
    // One step in and two out leave width / 1.25 * 1.25 * 1.25, which is one step wider than at
    // first.
    EXPECT_NEAR(v[1] - v[0], width * 1.25, 1e-9 * width);
    QTest::keyClick(canvas, Qt::Key_Home);
    const std::array<double, 4> before = canvas->shown_view();
    QTest::keyClick(canvas, Qt::Key_Right);
    v = canvas->shown_view();
    // An arrow moves the view by a tenth of its own extent: Right raises the left bound, and Up
    // below raises the bottom one.
    EXPECT_NEAR(v[0] - before[0], 0.1 * (before[1] - before[0]), 1e-9 * width);
    QTest::keyClick(canvas, Qt::Key_Up);
    const std::array<double, 4> moved = canvas->shown_view();
    EXPECT_NEAR(moved[2] - v[2], 0.1 * (v[3] - v[2]), 1e-9 * width);
    // The wheel zooms about the point under it, which stays where it was.
    const QPointF at(canvas->width() / 4.0, canvas->height() / 4.0);
    // Turns the pixel position into the system's coordinates for a given view. Pixels count
    // downwards while the second coordinate grows upwards, hence the subtraction from the top: a
    // quarter down is top minus a quarter of the height.
    const auto system_at = [&](const std::array<double, 4>& view) {
        return std::pair{view[0] + (view[1] - view[0]) * at.x() / canvas->width(),
                         view[3] - (view[3] - view[2]) * at.y() / canvas->height()};
    };
    const auto under = system_at(canvas->shown_view());
    // An angle of 120 is one notch of an ordinary wheel. The point lies off the centre, so a zoom
    // about the centre would shift it and fail the checks.
    QWheelEvent wheel(at, canvas->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &wheel);
    const auto still = system_at(canvas->shown_view());
    EXPECT_NEAR(still.first, under.first, 1e-9 * width);
    EXPECT_NEAR(still.second, under.second, 1e-9 * width);
    QTest::keyClick(canvas, Qt::Key_Home);
    // Compared exactly: Home has to restore the first view itself, since reversing the steps one
    // by one could leave rounding errors.
    EXPECT_EQ(canvas->shown_view(), first);
}

TEST_F(picture_test, it_follows_the_fields_once_they_rest) {
    system({{"1", "1", "5"}, {"1", "-1", "-1"}});
    picture_window* shown = open();
    ASSERT_NE(shown, nullptr);
    // The second row becomes x + y = 7 against x + y = 5, so the lines turn parallel and the
    // system has no solution.
    field("a0202")->setText(QStringLiteral("1"));
    field("y02")->setText(QStringLiteral("7"));
    // Not at once: a keystroke never waits for the picture.
    EXPECT_EQ(shown->Sentence->text(), QStringLiteral("Прямые пересекаются в точке (2; 3)"));
    settle();
    EXPECT_EQ(shown->Sentence->text(), QStringLiteral("Прямые параллельны: решений нет"));
    EXPECT_EQ(shown->Canvas->accessibleName(), QStringLiteral("Прямые параллельны: решений нет"));
    EXPECT_TRUE(shown->isVisible());
}

TEST_F(picture_test, the_item_is_disabled_with_its_reason_where_there_is_no_picture) {
    // The number of unknowns decides, not the number of rows: a single row with two or three
    // unknowns is enough. The enabled cases follow the disabled ones, so a reason left over from
    // before would show up in the status tip.
    const struct {
        std::vector<std::vector<const char*>> rows;
        bool enabled;
        const char* reason;
    } cases[] = {
        {{{"2", "4"}}, false, "Рисунок строится для системы с 2 или 3 неизвестными, а в этой системе 1 неизвестная"},
        {{{"1", "1", "1", "1", "4"}}, false,
         "Рисунок строится для системы с 2 или 3 неизвестными, а в этой системе 4 неизвестные"},
        {{{"1", "2", "3"}}, true, ""},
        {{{"1", "2", "3", "4"}}, true, ""},
    };
    for (const auto& c : cases) {
        system(c.rows);
        settle();
        for (QAction* item : {bar_item(), form->findChild<QAction*>(QStringLiteral("picture"), Qt::FindDirectChildrenOnly)}) {
            // The form may have no direct child action of that name; then only the bar's item is
            // checked.
            if (!item) continue;
            EXPECT_EQ(item->isEnabled(), c.enabled) << c.reason;
            EXPECT_EQ(item->statusTip(), QString::fromUtf8(c.reason));
            // Qt falls back to the action's text when no tooltip is set, so an enabled item's
            // tooltip need not be empty like its reason.
            if (!c.enabled) {
                EXPECT_EQ(item->toolTip(), QString::fromUtf8(c.reason));
            }
        }
        EXPECT_EQ(bar_item()->isEnabled(), c.enabled) << c.reason;
    }
    // The fields' menu shows the same item, disabled, and its reason on hovering.
    system({{"2", "4"}});
    settle();
    // The caller owns the menu, and the unique_ptr deletes it at the end of the test.
    std::unique_ptr<QMenu> menu(form->grid->context_menu(field("a0101")));
    // A QMenu hides its actions' tooltips by default, so without this the reason would not appear
    // on hovering.
    EXPECT_TRUE(menu->toolTipsVisible());
    QAction* in_menu = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("График системы…")) in_menu = a;
    ASSERT_NE(in_menu, nullptr);
    EXPECT_FALSE(in_menu->isEnabled());
    EXPECT_EQ(in_menu->toolTip(),
              QStringLiteral("Рисунок строится для системы с 2 или 3 неизвестными, а в этой системе 1 неизвестная"));
    // Disabled, its key opens nothing.
    system({{"2", "4"}});
    settle();
    key("a0101", Qt::Key_G, Qt::ControlModifier);
    // Nothing earlier in this test opens a window, so a null here means that the key did nothing.
    EXPECT_EQ(window(), nullptr);
}

TEST_F(picture_test, saves_svg_and_png_and_copies_both) {
    system({{"1", "1", "5"}, {"1", "-1", "-1"}});
    picture_window* shown = open();
    ASSERT_NE(shown, nullptr);
    QTemporaryDir folder;
    const struct {
        const char* name;
        bool svg;
    } files[] = {{"plot.svg", true}, {"plot.png", false}};
    for (const auto& f : files) {
        const QString path = folder.filePath(QString::fromLatin1(f.name));
        // Made anew for each file, so asked holds this click's request alone and the count of 1 is
        // exact.
        dialog_answer answer(path);
        error_recorder errors;
        QTest::mouseClick(shown->SavePicture, Qt::LeftButton);
        ASSERT_EQ(answer.asked.size(), 1U);
        EXPECT_EQ(answer.asked[0].what, file_dialog_request::kind::save);
        EXPECT_EQ(answer.asked[0].caption, QStringLiteral("Сохранить рисунок…"));
        EXPECT_TRUE(answer.asked[0].filter.contains(QStringLiteral("*.svg")));
        EXPECT_TRUE(answer.asked[0].filter.contains(QStringLiteral("*.png")));
        EXPECT_TRUE(errors.shown.isEmpty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.name;
        const QByteArray bytes = file.readAll();
        // The same button and filter serve both formats, and only the name's extension differs
        // between the two passes. The SVG is checked by its text, including the crossing point 2
        // 3; the PNG has to decode as an image.
        if (f.svg) {
            EXPECT_TRUE(bytes.startsWith("<svg xmlns=\"http://www.w3.org/2000/svg\""));
            EXPECT_TRUE(bytes.contains("data-unknowns=\"2\""));
            EXPECT_TRUE(bytes.contains("data-point=\"2 3\""));
        } else {
            const QImage image = QImage::fromData(bytes, "PNG");
            ASSERT_FALSE(image.isNull());
            EXPECT_GT(image.width(), 100);
        }
    }
    // A folder that cannot be written says so, and nothing else changes.
    {
        // The subfolder is never created, so the file cannot be opened for writing.
        dialog_answer answer(folder.filePath(QStringLiteral("missing/plot.svg")));
        error_recorder errors;
        QTest::mouseClick(shown->SavePicture, Qt::LeftButton);
        // Stops the test here if no error was shown, because the next line reads the first entry.
        ASSERT_EQ(errors.shown.size(), 1);
        EXPECT_TRUE(errors.shown[0].contains(QStringLiteral("не удаётся записать"))) << errors.shown[0].toStdString();
    }
    QTest::mouseClick(shown->CopyPicture, Qt::LeftButton);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // One copy offers both forms at once, so the receiving program can take the bitmap or the SVG.
    EXPECT_TRUE(copied->hasImage());
    EXPECT_TRUE(copied->data(QStringLiteral("image/svg+xml")).contains("data-unknowns=\"2\""));
}

TEST_F(picture_test, escape_closes_it) {
    system({{"1", "1", "5"}, {"1", "-1", "-1"}});
    picture_window* shown = open();
    ASSERT_NE(shown, nullptr);
    auto* closing = shown->findChild<QAction*>(QStringLiteral("close-window"));
    ASSERT_NE(closing, nullptr);
    EXPECT_TRUE(closing->shortcuts().contains(QKeySequence(Qt::Key_Escape)));
    // Triggers the action directly, with its shortcut checked separately above. The window is read
    // again afterwards, so closing must not delete it at once.
    closing->trigger();
    EXPECT_FALSE(shown->isVisible());
}

}  // namespace
