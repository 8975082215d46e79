/*
 * Checks error_display_text against a table of messages and the exact text expected for each.
 */
#include "error_text.h"

#include <gtest/gtest.h>

namespace {

// The rows pin the rule to the last character's code, not to punctuation: '-' (0x2D) and '.'
// (0x2E) stay as they are, while '/' (0x2F) gains a full stop.
TEST(ErrorDisplayText, AppendsAFullStopOnlyAfterCharactersBeyondIt) {
    struct example {
        const char* message;
        const char* shown;
    };
    // The Cyrillic and 0xA0 endings hold only if bytes compare as unsigned; as signed char they
    // are negative and would fall below '.'.
    const example examples[] = {
        {"abc", "abc."},
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"Floating point overflow", "Floating point overflow."},
        {"x.", "x."},
        {"!", "!"},
        {",", ","},
        {")", ")"},
        {"-", "-"},
        {"'", "'"},
        {"/", "/."},
        {"7", "7."},
        {"", ""},
        {"(see above)", "(see above)"},
        {"ends in a blank ", "ends in a blank "},
        {"line 7", "line 7."},
        // Non-ASCII last characters: every byte of them is above '.'.
        {"не имеет решения", "не имеет решения."},
        {"x \xC2\xA0", "x \xC2\xA0."},
        {"Линейная система не имеет решения", "Линейная система не имеет решения."},
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the streamed message tells which
    // row failed.
    for (const example& e : examples) EXPECT_EQ(error_display_text(e.message), e.shown) << e.message;
}

}  // namespace
