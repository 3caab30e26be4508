#pragma once

#include <gtest/gtest.h>

// Base of every widget test: one QApplication for the process, and after each test a check
// that the test left no window open.
class GuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void TearDown() override;
};
