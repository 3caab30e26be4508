#include <gtest/gtest.h>

#include <cstdio>

// The main of every test program. A run in which no test passed, because its filter selects none
// (a suite renamed under a run that filters by name) or every test skipped itself, has shown
// nothing, and fails instead of passing on nothing.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (result == 0 && !GTEST_FLAG_GET(list_tests) &&
        testing::UnitTest::GetInstance()->successful_test_count() == 0) {
        std::fputs("No test passed: the filter selects none, or every test skipped itself.\n",
                   stderr);
        return 1;
    }
    return result;
}
