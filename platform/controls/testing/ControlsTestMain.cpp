// The GoogleTest main of test programs that create controls through the window layer: the
// controls' classes are there before the first test, whichever test runs alone. Linked as an
// object of its own, so that it stands in for gtest_main's.
#include <gtest/gtest.h>

#include "platform/controls/ControlClasses.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    RegisterControlClasses();
    return RUN_ALL_TESTS();
}
