// The solve command through the real window: texts typed into the fields, a real click
// on Button1, the result fields read back; errors and "no solution" leave them alone.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "error_recorder.h"
#include "message_recorder.h"
#include "number_text.h"
#include "unit1.h"

namespace {

// Not a number, so it can't be mistaken for a result the command wrote.
constexpr const char* kept = "kept";  // what the result fields hold before a click

// A case with both error and message empty expects results. If either is set, all sixteen result
// fields must still hold the kept text.
struct click_case {
    const char* name;
    std::map<std::string, std::string> typed;  // field name -> text; the rest "0,0"
    const char* separator;
    std::map<int, std::string> results;  // row -> text; the rest "0,00000000"
    std::string error = {};              // what the error display shows, if anything
    std::string message = {};            // what the solver's message box shows, if anything
};

// One form serves all the tests of the suite, so SetUp has to reset every field and the global
// FormatSettings; otherwise a test would start from what the one before it left.
class solve_click : public ::testing::TestWithParam<click_case> {
protected:
    static void SetUpTestSuite() {
        form = std::make_unique<TForm1>();
        form->show();
    }
    // Destroys the form while the suite is ending and not with the other statics at program exit,
    // since widgets must not outlive the application object.
    static void TearDownTestSuite() { form.reset(); }

    // ASSERT_NE works only in functions returning void, so an unknown name is recorded as a
    // failure here and null is returned to the caller.
    static QLineEdit* field(const std::string& name) {
        auto* found = form->Content()->findChild<QLineEdit*>(QString::fromStdString(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void SetUp() override {
        // Saved before the separator is changed; TearDown puts it back even when a test has
        // failed.
        saved_ = FormatSettings;
        FormatSettings.DecimalSeparator = ",";
        for (auto& row : form->a)
            for (auto* edit : row) edit->setText(QStringLiteral("0,0"));
        for (auto* edit : form->y) edit->setText(QStringLiteral("0,0"));
        for (auto* edit : form->x) edit->setText(QString::fromLatin1(kept));
    }
    void TearDown() override { FormatSettings = saved_; }

    static std::vector<std::string> result_texts() {
        std::vector<std::string> out;
        for (auto* edit : form->x) out.push_back(edit->text().toStdString());
        return out;
    }

    static std::unique_ptr<TForm1> form;

private:
    TFormatSettings saved_;
};

std::unique_ptr<TForm1> solve_click::form;

TEST_P(solve_click, shows_the_results_or_leaves_them) {
    const click_case& c = GetParam();
    for (const auto& [name, text] : c.typed) field(name)->setText(QString::fromStdString(text));
    // Set after SetUp chose the comma and before the click, which reads the fields with it. With a
    // full stop here even the untouched "0,0" is an error.
    FormatSettings.DecimalSeparator = c.separator;
    error_recorder errors;
    message_recorder messages;

    QTest::mouseClick(form->Button1, Qt::LeftButton);

    const bool changes = c.error.empty() && c.message.empty();
    std::vector<std::string> expected(16, changes ? "0,00000000" : kept);
    // Rows count from 1 and the vector from 0: row 16 goes to index 15. Rows not named keep the
    // zero text.
    for (const auto& [row, text] : c.results) expected[row - 1] = text;
    EXPECT_EQ(result_texts(), expected);
    // Compares the whole list, so a second error shown by the same click fails too.
    EXPECT_EQ(errors.shown, c.error.empty() ? QStringList{} : QStringList{QString::fromStdString(c.error)});
    EXPECT_EQ(messages.shown, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    // The command never rewrites what the user typed.
    for (const auto& [name, text] : c.typed) EXPECT_EQ(field(name)->text().toStdString(), text) << name;
}

// Row 2 gives X3 = -1,37011. X2 is free and shown as 0, so row 1 gives X1 = 1,37011 / 1,5 =
// 0,913406666..., shown as 0,91340667.
const std::map<std::string, std::string> help_example = {
    {"a0101", "1,5"}, {"a0102", "-0,736"}, {"a0103", "1"}, {"a0203", "-1"}, {"y02", "1,37011"}};

// Row 16 reads a1615 and a1616: x15 = 1, x16 = 5 - 2 x15.
std::map<std::string, std::string> last_rows() {
    std::map<std::string, std::string> f;
    for (int r = 1; r <= 16; ++r) {
        // Field names have two digits for the row and two for the column: r = 1 gives a0101, r =
        // 10 gives a1010.
        const std::string rr = (r < 10 ? "0" : "") + std::to_string(r);
        f["a" + rr + rr] = "1";
    }
    f["a1615"] = "2";
    f["y15"] = "1";
    f["y16"] = "5";
    return f;
}

// Some expectations need working out. Rounding 0,123456785000001 directly to eight places would
// give 0,12345679; the expected ...78 shows an earlier rounding. 123456,123456789 keeps thirteen
// significant digits, 123456,1234568, and is filled up with a zero. A result that rounds to zero
// loses its minus sign, while -0,000000006 becomes -0,00000001. In accepted_forms the blanks are
// ignored, "," counts as 0 and "1E" as 1, so X1 = 5 / 2,5 and X3 = 2 / 1. An overflow has its own
// text at 1e400, but 1e5000 is refused as not a number. The inconsistent case asks for 0 = 1.
INSTANTIATE_TEST_SUITE_P(
    table, solve_click,
    ::testing::Values(
        click_case{"untouched_comma", {}, ",", {}},
        click_case{"untouched_full_stop", {}, ".", {}, "'0,0' is not a valid floating point value."},
        click_case{"help_example", help_example, ",", {{1, "0,91340667"}, {3, "-1,37011000"}}},
        click_case{"last_row_fields", last_rows(), ",",
                   {{1, "0,00000000"}, {15, "1,00000000"}, {16, "3,00000000"}}},
        click_case{"rounding_before_display", {{"a0101", "1"}, {"y01", "0,123456785000001"}}, ",", {{1, "0,12345678"}}},
        click_case{"tiny_negative", {{"a0101", "1"}, {"y01", "-0,000000000000003"}}, ",", {}},
        click_case{"small_negative", {{"a0101", "1"}, {"y01", "-0,000000006"}}, ",", {{1, "-0,00000001"}}},
        click_case{"thirteen_digits", {{"a0101", "1"}, {"y01", "123456,123456789"}}, ",", {{1, "123456,12345680"}}},
        click_case{"scientific", {{"a0101", "1"}, {"y01", "25000000000000"}}, ",", {{1, "2,5E13"}}},
        click_case{"accepted_forms", {{"a0101", " 2,5 "}, {"a0202", ","}, {"a0303", "1E"}, {"y01", "5"}, {"y03", "2"}},
                   ",", {{1, "2,00000000"}, {3, "2,00000000"}}},
        click_case{"only_the_first_error", {{"a0101", "abc"}, {"y16", "xyz"}}, ",", {},
                   "'abc' is not a valid floating point value."},
        click_case{"empty", {{"a0101", ""}}, ",", {}, "'' is not a valid floating point value."},
        click_case{"blanks", {{"a0101", "   "}}, ",", {}, "'   ' is not a valid floating point value."},
        click_case{"inner_blank", {{"a0101", "2 5"}}, ",", {}, "'2 5' is not a valid floating point value."},
        click_case{"trailing_letter", {{"a0101", "2,5x"}}, ",", {}, "'2,5x' is not a valid floating point value."},
        click_case{"second_separator", {{"a0101", "1,5,5"}}, ",", {}, "'1,5,5' is not a valid floating point value."},
        click_case{"beyond_double", {{"a0101", "1e400"}}, ",", {}, "Floating point overflow."},
        click_case{"beyond_extended", {{"a0101", "1e5000"}}, ",", {}, "'1e5000' is not a valid floating point value."},
        click_case{"inconsistent", {{"y01", "1"}}, ",", {}, {}, "Линейная система не имеет решения"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three clicks on the same form: a solve, a failure, a solve. The recorder spans all of them, so
// the single error expected at the end also shows that the two good clicks reported nothing.
TEST_F(solve_click, a_click_after_an_error_starts_afresh_from_the_fields) {
    error_recorder errors;
    field("a0101")->setText(QStringLiteral("1"));
    field("y01")->setText(QStringLiteral("0,5"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(form->x[0]->text(), QStringLiteral("0,50000000"));

    // Only y01 becomes unreadable; a0101 stays 1 throughout, so each good result equals y01.
    field("y01")->setText(QStringLiteral("abc"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(form->x[0]->text(), QStringLiteral("0,50000000"));  // the last completed click's

    field("y01")->setText(QStringLiteral("0,25"));
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(form->x[0]->text(), QStringLiteral("0,25000000"));
    EXPECT_EQ(errors.shown, QStringList{QStringLiteral("'abc' is not a valid floating point value.")});
}

TEST_F(solve_click, the_keyboard_presses_the_button_too) {
    error_recorder errors;
    field("a0101")->setText(QStringLiteral("4"));
    field("y01")->setText(QStringLiteral("1"));
    // Gives the button the keyboard focus, as a user would by tabbing to it, before the space bar
    // is pressed and released on it.
    form->Button1->setFocus();
    QTest::keyClick(form->Button1, Qt::Key_Space);
    // 4 X1 = 1 gives 0,25; the kept text would still be here if the key had not started the solve.
    EXPECT_EQ(form->x[0]->text(), QStringLiteral("0,25000000"));
    EXPECT_TRUE(errors.shown.isEmpty());
}

}  // namespace
