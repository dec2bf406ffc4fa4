// The work-state capture's questions about the loaded toolpath: its file, where a line ends and
// what identifies it, so that a saved milling job can be recognised on the same toolpath.

#include <gtest/gtest.h>

#include "toolpath/model/tp_read_fixture.h"
#include "work/prescan/prescan_services.h"

namespace {

using CaptureToolpath = TTpReadTest;

TEST_F(CaptureToolpath, ALoadedToolpathGivesItsFileLineEndsAndIdentity) {
  ASSERT_EQ(Read("G90 G1 F600\nX10 Y5 Z-1\nX20\nX20 Y-7.5 Z2\n"), 0);
  TPrescanCaptureServices capture;
  EXPECT_EQ(capture.GetToolpathFileName(), Home.File("p.tap"));
  int32_t mkm[3] = {};
  ASSERT_TRUE(capture.GetToolpathLinePos(2, mkm));
  EXPECT_EQ(mkm[0], 20000);
  EXPECT_EQ(mkm[1], 5000);
  EXPECT_EQ(mkm[2], -1000);
  ASSERT_TRUE(capture.GetToolpathLinePos(3, mkm));
  EXPECT_EQ(mkm[1], -7500);
  EXPECT_FALSE(capture.GetToolpathLinePos(40, mkm)) << "a line past the end";

  const TMillPathInfo info = capture.GetMillPathInfo();
  EXPECT_EQ(info.NLinesFile, gToolpath.LineCount);
  EXPECT_EQ(info.NVectors, gToolpath.CmdCount());
  EXPECT_GT(info.NVectors, 0);
  EXPECT_EQ(info.XMin, 0);
  EXPECT_EQ(info.XMax, 20000);
  EXPECT_EQ(info.YMin, -7500);
  EXPECT_EQ(info.YMax, 5000);
  EXPECT_EQ(info.ZMinNoSurf, -1000);
  EXPECT_EQ(info.ZMaxNoSurf, 2000);
  EXPECT_GT(info.LenMm, 0);
}

TEST_F(CaptureToolpath, WithoutAToolpathThereIsNoFileLineOrIdentity) {
  TPrescanCaptureServices capture;
  EXPECT_EQ(capture.GetToolpathFileName(), "");
  int32_t mkm[3] = {7, 7, 7};
  EXPECT_FALSE(capture.GetToolpathLinePos(0, mkm));
  EXPECT_EQ(capture.GetMillPathInfo(), TMillPathInfo{});
}

}  // namespace
