#pragma once

#include "tests/dialogkit/GuiTest.h"

#include <QFont>

// Base of the tests that change the application's font, as a desktop does: the program's
// resources registered as at start, and after each test the desktop's font as it was.
class FontTest : public GuiTest {
protected:
    static void SetUpTestSuite();
    void TearDown() override;

    // The application's font before the first test changed it.
    static const QFont& DesktopFont();
    // Makes font the application's font, as the desktop's platform theme does, and lets the
    // change reach the open windows, as the event loop does.
    static void ChangeFont(const QFont& font);
};
