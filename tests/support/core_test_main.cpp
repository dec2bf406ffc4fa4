#include <gtest/gtest.h>

#include "shell/core_services.h"
#include "support/shuffle_seed.h"

int main(int argc, char** argv) {
  // The core runs here as in the program: the layer table works with the real trace set and
  // work thread.
  InstallCoreServices();
  ::testing::InitGoogleTest(&argc, argv);
  PrintShuffleSeed();
  return RUN_ALL_TESTS();
}
