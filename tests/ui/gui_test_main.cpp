#include <gtest/gtest.h>

#include "application.h"
#include "large_desktop.h"

// The widget tests share one application object, as the program has one.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application("quorvatex-tests");
    Application->Initialize();
    open_windows_on_a_large_desktop();
    Application->Title = QStringLiteral("quorvatex");
    return RUN_ALL_TESTS();
}
