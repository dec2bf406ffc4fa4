// A whole check run over generated relief rasters: the pass index in its file, the dives found
// and counted.

#include "toolpath/deep_dive/dd_fixture.h"

TEST_F(TDeepDiveTest, ZigZagRasterGivesOnePassPerLineInRowOrder) {
  TReliefRaster r;
  ASSERT_EQ(ReadRaster(r), GERR_NONE);
  const TDiveRunResult res = Check();
  ASSERT_EQ(res.Error, 0);
  ASSERT_EQ(res.Ok, 1);
  EXPECT_EQ(gDeepDive.PassCount, r.Lines);
  EXPECT_EQ(gDeepDive.LineStep, 16000);
  EXPECT_EQ(gDeepDive.TotalDives, 0);
  EXPECT_EQ(gDeepDive.XyFeed, 1500);
  EXPECT_EQ(gDeepDive.PlungeFeed, 300);
  EXPECT_EQ(gDeepDive.SpindleCode, VCMD_SPINDLE_CW);
  EXPECT_EQ(gDeepDive.SpindleSpeed, 12000);
  const std::vector<TPassRec> passes = PassRecords();
  ASSERT_EQ(passes.size(), static_cast<size_t>(r.Lines));
  for (int k = 0; k < r.Lines; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(passes[k].Y, k);
    EXPECT_EQ(passes[k].AvgY, k * 1000);
    // Only the first pass follows a rapid move, the approach.
    EXPECT_EQ(passes[k].Flags & PASS_AFTER_RAPID, k == 0 ? PASS_AFTER_RAPID : 0u);
    const int32_t far = r.Width * 16;
    EXPECT_EQ(passes[k].XStart, k % 2 ? far : 0);
    EXPECT_EQ(passes[k].XEnd, k % 2 ? 0 : far);
    EXPECT_EQ(passes[k].ZMin, -500);
    // The first pass begins with the plunge from the safe height.
    EXPECT_EQ(passes[k].ZMax, k == 0 ? r.SafeZ : -500);
  }
}
