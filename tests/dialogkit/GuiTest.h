#pragma once

#include <QFont>
#include <QPalette>

#include <gtest/gtest.h>

class QWidget;

// Base of every widget test: one QApplication for the process, and after each test a check
// that the test left no window open and the application's font as it was.
class GuiTest : public ::testing::Test {
public:
    // A dark palette as a desktop sets one: light text on dark faces and rows, a light highlight
    // under dark text, in every colour group.
    static QPalette DarkPalette();

protected:
    GuiTest();
    static void SetUpTestSuite();
    void TearDown() override;

    // The application's font at another size, as a desktop sets it.
    static void UseFontSize(double points);
    // Lets a change of the desktop reach an open window: the change, what the window posts in
    // answer to it and, on a real window system, the window manager's answers to the sizes and
    // places the window took on its way to its last, which arrive one by one; at most a few
    // seconds for a window that never gets inside its screen and at its fixed size, if it has one.
    static void LetTheChangeReach(QWidget& window);

private:
    QFont m_font;
};
