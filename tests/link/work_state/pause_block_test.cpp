#include "link/work_state/pause_block.h"

#include <gtest/gtest.h>

// An exchange works on a copy of the pause block without the lock; what the window asks for in
// the meantime must survive its write-back, and what the exchange changed must win.
TEST(MergePauseBlock, KeepsWhatTheWindowAskedAndTakesWhatTheExchangeChanged) {
  TPauseBlock paused;
  paused.MxPauseFlag = paused.RasterPause = 1;
  paused.StateEventMask = 0x10;

  // The user resumes while an exchange that changed nothing runs.
  TPauseBlock shared = paused;
  shared.MxResumeFlag = 1;
  MergePauseBlock(paused, paused, shared);
  EXPECT_EQ(shared.MxResumeFlag, 1);
  EXPECT_EQ(shared.RasterPause, 1);

  // The exchange consumed a resume it had read: the block is cleared.
  TPauseBlock resumed = paused;
  resumed.MxResumeFlag = 1;
  shared = resumed;
  MergePauseBlock(resumed, TPauseBlock{}, shared);
  EXPECT_EQ(shared, TPauseBlock{});

  // A pause asked for while the controller reported a new state event.
  TPauseBlock running;
  shared = running;
  shared.IsPauseReq = 1;
  TPauseBlock result = running;
  result.StateEventMask = 0x4;
  MergePauseBlock(running, result, shared);
  EXPECT_EQ(shared.IsPauseReq, 1);
  EXPECT_EQ(shared.StateEventMask, 0x4);
}
