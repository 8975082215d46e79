#include <gtest/gtest.h>

#include "application.h"

// The widget tests share one application object, as the program has one.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application("quorvatex-tests");
    Application->Initialize();
    Application->Title = QStringLiteral("quorvatex");
    return RUN_ALL_TESTS();
}
