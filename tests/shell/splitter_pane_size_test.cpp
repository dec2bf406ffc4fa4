/*
 * Checks that SplitterPaneSizeOf() reads the leading number of a stored entry, keeps it within 0
 * and the screen width, and otherwise takes a share set by the mode.
 */
#include "shell/splitter_pane_size.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"

namespace {

TEST(SplitterPaneSize, KeptWidthWithinTheScreenOrTheModesShare) {
  struct TCase {
    const char* Entry;
    int Mode;
    int Want;
  };
  // Of 1920, the share is 480 (a quarter) under MD_SURF and 320 (a sixth) under MD_MILL.
  const TCase cases[] = {
      {"640", MD_SURF, 640},   {"5000", MD_SURF, 1920}, {"-20", MD_MILL, 0},
      {"", MD_SURF, 480},      {"wide", MD_MILL, 320},  {"300px", MD_MILL, 300},
  };
  for (const TCase& c : cases) EXPECT_EQ(SplitterPaneSizeOf(c.Entry, c.Mode, 1920), c.Want) << c.Entry;
}

}  // namespace
