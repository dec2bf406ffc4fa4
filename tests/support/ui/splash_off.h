#pragma once
// Every window test starts with the start-up splash off: shown at a frame's first idle pass, it
// would take the first key or click the test sends. The splash's own tests turn it on.

#include <gtest/gtest.h>

#include "shell/command_line.h"

class TSplashOff final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { gSplashEnabled = false; }
};
