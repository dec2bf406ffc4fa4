#include "trace/frame_set.h"

#include <gtest/gtest.h>

#include "trace/trace_kinds.h"

namespace {

TEST(FrameSet, HasFramesOfEachKind) {
  TFrameSet set;
  const struct {
    int bmp, vec, kind;
    bool has;
  } cases[] = {
      {0, 0, TR_BMP, false}, {3, 0, TR_BMP, true},   {0, 3, TR_BMP, false},  {0, 2, TR_VEC, true},
      {4, 0, TR_VEC, false}, {4, 4, TR_CONT, false}, {4, 4, TR_NULL, false},
  };
  for (const auto& c : cases) {
    set.BmpFrameCount = c.bmp;
    set.VecFrameCount = c.vec;
    EXPECT_EQ(set.HasFrames(c.kind), c.has) << c.bmp << " " << c.vec << " " << c.kind;
  }
}

}  // namespace
