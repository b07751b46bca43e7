#include <gtest/gtest.h>

// The main of every test executable that brings none of its own (the linker
// takes this one from the library only when main is missing).
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
