/*
 * Records the application font once, at the first suite's setup, in a file-scope optional, and
 * restores it after every test, so a font change never leaks into the next test.
 */
#include "tests/ui/FontTest.h"

#include "ui/Resources.h"

#include <QApplication>

#include <optional>

namespace {
std::optional<QFont> desktopFont;
} // namespace

void FontTest::SetUpTestSuite() {
    GuiTest::SetUpTestSuite();
    Resources::RegisterWithToolkit();
    if (!desktopFont)
        desktopFont = QApplication::font();
}

void FontTest::TearDown() {
    ChangeFont(DesktopFont());
    GuiTest::TearDown();
}

const QFont& FontTest::DesktopFont() {
    return *desktopFont;
}

void FontTest::ChangeFont(const QFont& font) {
    QApplication::setFont(font);
    // Qt posts the change to each window.
    QApplication::processEvents();
}
