#pragma once

#include <QPalette>

#include <gtest/gtest.h>

// Base of every widget test: one QApplication for the process, and after each test a check
// that the test left no window open.
class GuiTest : public ::testing::Test {
public:
    // A dark palette as a desktop sets one: light text on dark faces and rows, a light highlight
    // under dark text, in every colour group.
    static QPalette DarkPalette();

protected:
    static void SetUpTestSuite();
    void TearDown() override;
};
