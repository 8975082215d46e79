#include <gtest/gtest.h>

#include "application.h"
#include "large_desktop.h"
#include "number_text.h"

// The windows need the application object, as in the program. The fields' initial texts
// are written for the comma, the default separator, whatever locale the tests run in.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argv[0]);
    Application->Initialize();
    open_windows_on_a_large_desktop();
    FormatSettings = TFormatSettings{};
    return RUN_ALL_TESTS();
}
