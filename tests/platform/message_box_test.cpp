/*
 * Checks where message_box sends its text: to standard error, with a newline added, while no
 * message_recorder is alive, and otherwise to the innermost living one. Recorders take over and
 * hand back by scope, so the nested blocks set the order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_box.h"
#include "message_recorder.h"

namespace {

TEST(message_box, goes_to_standard_error_by_default) {
    ::testing::internal::CaptureStderr();
    message_box("Линейная система не имеет решения");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Линейная система не имеет решения\n");
}

TEST(message_box, a_presenter_takes_over_and_hands_back) {
    {
        message_recorder recorder;
        message_box("one");
        {
            message_recorder inner;
            message_box("two");
            EXPECT_EQ(inner.shown, std::vector<std::string>{"two"});
        }
        message_box("three");
        EXPECT_EQ(recorder.shown, (std::vector<std::string>{"one", "three"}));
    }
    ::testing::internal::CaptureStderr();
    message_box("four");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "four\n");
}

}  // namespace
