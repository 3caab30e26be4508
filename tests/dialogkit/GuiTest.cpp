/*
 * Shared base for widget tests. One QApplication is made for the first suite. After each test the
 * font is put back, deferred deletes are run, and any visible top-level window is reported and
 * closed. Helpers set the font size, give a dark palette and wait for a window to settle.
 */
#include "tests/dialogkit/GuiTest.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cerrno>

// The suite has made the application by the time a test is made.
GuiTest::GuiTest() : m_font(QApplication::font()) {}

void GuiTest::SetUpTestSuite() {
    if (QApplication::instance())
        return;
    // The application name comes from the program file, as in the product.
    static int argc = 1;
    // program_invocation_name is glibc's name of the running program. argc and argv are static
    // because QApplication keeps references to them for as long as it lives.
    static char* argv[] = {program_invocation_name, nullptr};
    new QApplication(argc, argv);
}

void GuiTest::TearDown() {
    QApplication::setFont(m_font);
    // Widgets queued with deleteLater are deleted first, so they are not reported as left open.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        ADD_FAILURE() << "window left open: " << widget->metaObject()->className() << " \""
                      << widget->windowTitle().toStdString() << "\"";
        widget->close();
    }
}

QPalette GuiTest::DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

void GuiTest::UseFontSize(double points) {
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    QApplication::setFont(font);
}

void GuiTest::LetTheChangeReach(QWidget& window) {
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
    // A window that never gets there fails the checks that follow.
    static_cast<void>(QTest::qWaitFor([&window] {
        // A window without a fixed size only has to lie inside the screen's available area; a
        // fixed one must also have reached its maximum size.
        const bool fixed = window.minimumSize() == window.maximumSize();
        return (!fixed || window.size() == window.maximumSize()) &&
               window.screen()->availableGeometry().contains(window.frameGeometry());
    }));
}
