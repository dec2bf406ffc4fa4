/*
 * Tests the search for the next FRM_LINE frame in the shared frame set. Each test starts from a
 * finished bitmap trace of six frames, with lines at 2 and 4.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "trace/frame_set.h"
#include "trace/frames/frame.h"
#include "trace/frames/next_line_frame.h"
#include "trace/trace_kinds.h"

namespace {

class NextLineFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { Fill({FRM_START, FRM_MOVE, FRM_LINE, FRM_MOVE, FRM_LINE, FRM_END}); }
  void TearDown() override { gFrameSet.Reset(false); }
  static void Fill(std::initializer_list<int16_t> kinds) {
    // The lock is held until the list is filled and the state set.
    std::lock_guard lock(gFrameSet.Lock);
    TFrameList& list = gFrameSet.Lists[TR_BMP];
    list.Clear();
    list.kind = TR_BMP;
    list.InitArray();
    int i = 0;
    for (const int16_t k : kinds) {
      TFrame f{};
      f.kind = k;
      list.SetFrame(i++, f);
    }
    gFrameSet.State = TRS_READY;
  }
};

TEST_F(NextLineFrameTest, FindsTheFirstLineFromTheFrameOn) {
  struct TCase {
    int From, Found;
  };
  // A line at the starting frame counts; with none left the result is the frame count, 6.
  for (const TCase c : {TCase{-3, 2}, TCase{0, 2}, TCase{2, 2}, TCase{3, 4}, TCase{5, 6},
                        TCase{40, 6}}) {
    SCOPED_TRACE(c.From);
    EXPECT_EQ(FindNextLineFrame(c.From), c.Found);
  }
}

TEST_F(NextLineFrameTest, AnUnfinishedTraceIsNotSearched) {
  for (const int32_t state : {TRS_NONE, TRS_BUILDING}) {
    gFrameSet.State = state;
    // The start comes back unchanged, although frame 4 holds a line.
    EXPECT_EQ(FindNextLineFrame(3), 3);
  }
}

}  // namespace
