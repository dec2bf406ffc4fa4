// The pass index: which toolpaths are relief rasters, the line step, the rows and the passes
// cut beside an uncut neighbour.

#include "toolpath/deep_dive/count_table.h"
#include "toolpath/deep_dive/dd_fixture.h"

namespace {

// Passes of 0.05 mm, each after a retract: too short to count.
std::string ShortPasses(int n) {
  std::string s;
  // The lift and the rapid move before each cut keep these passes apart, so each remains a pass of
  // its own to be dropped.
  for (int i = 0; i < n; ++i) {
    const std::string y = std::to_string(300 + i);
    s += "G0Z5\nG0X0Y" + y + "\nG1Z-0.5F300\nG1X0.05F1500\n";
  }
  return s;
}

// Lines cut one way with a lift after each, so the tool reaches the next line by a rapid move,
// unlike in the zig-zag default.
TReliefRaster RetractRaster(int lines) {
  TReliefRaster r;
  r.Lines = lines;
  r.ZigZag = false;
  r.Retract = true;
  return r;
}

}  // namespace

TEST_F(TDeepDiveTest, TooFewLongPassesAfterDroppingShortOnesIsNotARaster) {
  struct TCase {
    int Lines;
    int Error;
  };
  // With the 10 short passes counted, the first case would have DIVE_MIN_PASSES + 9 and be
  // accepted; it fails only because they are dropped before the count is compared.
  for (const TCase c : {TCase{DIVE_MIN_PASSES - 1, DIVE_ERR_FEW_PASSES}, TCase{DIVE_MIN_PASSES, 0}}) {
    SCOPED_TRACE(c.Lines);
    TReliefRaster r;
    r.Lines = c.Lines;
    std::string text = ReliefRasterText(r);
    text.insert(text.rfind("M5"), ShortPasses(10));
    ASSERT_EQ(Read(text), GERR_NONE);
    const TDiveRunResult res = Check();
    EXPECT_EQ(res.Error, c.Error);
    EXPECT_EQ(res.Ok, c.Error ? 0 : 1);
    if (c.Error) {
      // A failed run leaves nothing behind.
      EXPECT_FALSE(gDeepDive.HasPassIndex());
      EXPECT_FALSE(FileExists(gDeepDive.PassFileName));
      continue;
    }
    EXPECT_EQ(gDeepDive.ShortPasses, 10);
    EXPECT_EQ(gDeepDive.PassCount, c.Lines);
  }
}

TEST_F(TDeepDiveTest, LinesAfterRetractsAreNotJoinedAndGiveNoLineStep) {
  // Every line follows a rapid move, so no two are joined; the line step is sampled only
  // between lines the tool went to without one.
  ASSERT_EQ(ReadRaster(RetractRaster(DIVE_MIN_PASSES + 2)), GERR_NONE);
  // The steps are called one by one rather than through Check, so that the passes can still be
  // looked at: a failed run would have removed them.
  ASSERT_EQ(gDeepDive.BuildPasses(gToolpath), 1);
  ASSERT_EQ(gDeepDive.MergePasses(gToolpath), 1);
  EXPECT_EQ(gDeepDive.PassCount, DIVE_MIN_PASSES + 2);
  for (int p = 0; p < gDeepDive.PassCount; ++p)
    EXPECT_TRUE(gDeepDive.GetPass(p)->Has(PASS_AFTER_RAPID));
  EXPECT_EQ(gDeepDive.FindLineStep(), 0);
  EXPECT_EQ(gDeepDive.Error, DIVE_ERR_NO_STEP);
}

TEST_F(TDeepDiveTest, ToolpathsThatAreNotRastersFail) {
  struct TCase {
    const char* Name;
    std::string Text;
    int Error;
  };
  TReliefRaster wide;
  wide.StepY = 5000;  // over 3 mm
  TReliefRaster one;
  one.Lines = 1;
  // The contour is one full circle of 10 mm radius. The last case has enough passes and fails only
  // later, at the line step, hence the other code.
  const TCase cases[] = {
      {"no move", "G21\nG90\n", DIVE_ERR_FEW_PASSES},
      {"single pass", ReliefRasterText(one), DIVE_ERR_FEW_PASSES},
      {"contour", "G0Z5\nG0X10Y0\nG1Z-1F300\nG2X10Y0I-10J0F1500\nG0Z5\nM30\n", DIVE_ERR_FEW_PASSES},
      {"lines 5 mm apart", ReliefRasterText(wide), DIVE_ERR_NO_STEP},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(Read(c.Text), GERR_NONE);
    const TDiveRunResult res = Check();
    EXPECT_EQ(res.Ok, 0);
    EXPECT_EQ(res.Error, c.Error);
    EXPECT_FALSE(FileExists(gDeepDive.PassFileName));
  }
}

TEST_F(TDeepDiveTest, OneCommandOrNoneIsTooFew) {
  gToolpath.Reset(true, false);
  EXPECT_EQ(Check().Error, DIVE_ERR_FEW_CMDS);
  TVecCmd end;
  end.MakeSpecial(VCMD_LINE, 0);
  TVecCmd move;
  move.Dx = 100;
  // With n = 1 the file holds the special end command alone and the command count stops the check.
  // One move more gets past that count and fails at the passes instead.
  for (const int n : {1, 2}) {
    SCOPED_TRACE(n);
    ASSERT_EQ(gToolpath.Cmds.BeginWrite(gToolpath.CmdFileName()), 1);
    if (n == 2) gToolpath.Cmds.Append(move);
    gToolpath.Cmds.Append(end);
    ASSERT_EQ(gToolpath.Cmds.Close(false), 1);
    ASSERT_EQ(gToolpath.Cmds.OpenRead(gToolpath.CmdFileName(), TMapOpen::Read), 1);
    ASSERT_EQ(gToolpath.CmdCount(), n);
    EXPECT_EQ(Check().Error, n == 1 ? DIVE_ERR_FEW_CMDS : DIVE_ERR_FEW_PASSES);
  }
}

TEST_F(TDeepDiveTest, LowestZBeyondTheGridCellsRangeFails) {
  struct TCase {
    int32_t DipZ;
    int Error;
  };
  // -3276700 micrometres is -32767 tenths of a millimetre and is already refused; one tenth
  // higher, -3276600, still passes.
  for (const TCase c : {TCase{-3276700, DIVE_ERR_Z_RANGE}, TCase{-3280000, DIVE_ERR_Z_RANGE},
                        TCase{-3276600, 0}}) {
    SCOPED_TRACE(c.DipZ);
    TReliefRaster r;
    r.DipLine = 50;
    // Equal ends make the dip a single point, at X 10 mm.
    r.DipFrom = r.DipTo = 10000;
    r.DipZ = c.DipZ;
    ASSERT_EQ(ReadRaster(r), GERR_NONE);
    EXPECT_EQ(Check().Error, c.Error);
  }
}

TEST(TLineStepTable, DominantDistanceWithinFivePercentMakesTheStep) {
  struct TCase {
    std::vector<std::pair<int32_t, int>> Distances;  // distance, count
    int32_t Step;
  };
  // Distances are in units of 16000 a millimetre, so 48000 is exactly 3 mm and still allowed. In
  // the first case 16000 and 16040 together hold 90 of 100 counts, over 0.8, and the step is their
  // weighted mean: (60 * 16000 + 30 * 16040) / 90 = 16013. The 8000 has no part in it. In the
  // 15000 case the ratio is 0.9375, so the 60 counts of 16000 stand alone and are too few.
  const TCase cases[] = {
      {{{16000, 60}, {16040, 30}, {8000, 10}}, 16013},
      {{{16000, 100}}, 16000},
      {{{50000, 1}}, 0},                         // over 3 mm
      {{{48000, 5}}, 48000},
      {{{16000, 50}, {8000, 50}}, 0},            // no distance dominates
      {{{16000, 79}, {32000, 21}}, 0},           // under 0.8 of all counts
      {{{16000, 80}, {32000, 20}}, 16000},
      {{{16000, 60}, {15000, 40}}, 0},           // 15000 is not within 0.95 of 16000
      {{}, 0},
  };
  for (const TCase& c : cases) {
    TDistanceTable t;
    for (const auto& [d, n] : c.Distances) {
      for (int i = 0; i < n; ++i) t.Add(d);
    }
    // The table is sorted before the step is picked, so that the most frequent distance leads.
    t.SortByCount();
    EXPECT_EQ(PickLineStep(t), c.Step) << c.Distances.size() << " distances, first "
                                       << (c.Distances.empty() ? 0 : c.Distances[0].first);
  }
}

TEST_F(TDeepDiveTest, LineStepFromThePassesDistances) {
  // 60 distances of 16000, 30 of 16040 and 10 of 8000 between 101 passes.
  std::vector<TDivePass> passes;
  int32_t y = 0;
  const auto add = [&](int32_t d, int n) {
    for (int i = 0; i < n; ++i) {
      y += d;
      TDivePass p;
      p.Y = y;
      passes.push_back(p);
    }
  };
  // The pass at Y 0 gives the first distance something to start from: 101 passes make 100
  // distances.
  passes.push_back(TDivePass{});
  add(16000, 60);
  add(16040, 30);
  add(8000, 10);
  SetPasses(passes);
  EXPECT_EQ(gDeepDive.FindLineStep(), 1);
  EXPECT_EQ(gDeepDive.LineStep, 16013);

  // Starts afresh, so that the code checked below comes from the second list alone. Its one
  // distance, 50000, is 3.125 mm.
  gDeepDive.Reset();
  gDeepDive.NameFiles();
  SetPasses({TDivePass{}, TDivePass{0, 50000}});
  EXPECT_EQ(gDeepDive.FindLineStep(), 0);
  EXPECT_EQ(gDeepDive.Error, DIVE_ERR_NO_STEP);
  // A step does nothing once a code is set.
  EXPECT_EQ(gDeepDive.FindLineStep(), 0);
  EXPECT_EQ(gDeepDive.Error, DIVE_ERR_NO_STEP);
}

TEST_F(TDeepDiveTest, DistancesAfterARapidMoveAreNotSampled) {
  // Every other pass follows a rapid move 2.5 mm on; counted, those distances would leave no
  // step dominant.
  std::vector<TDivePass> passes(1);
  for (int i = 1; i < 20; ++i) {
    TDivePass p;
    // The flag sits on the pass the rapid move leads to, the later one of the pair. Of the 19
    // distances 10 are 40000 and 9 are 16000; with all counted, the largest share would be 10 /
    // 19, about 0.53, under the 0.8 needed.
    p.Flags = i % 2 ? PASS_AFTER_RAPID : 0u;
    p.Y = passes.back().Y + (i % 2 ? 40000 : 16000);
    passes.push_back(p);
  }
  SetPasses(passes);
  ASSERT_EQ(gDeepDive.FindLineStep(), 1);
  EXPECT_EQ(gDeepDive.LineStep, 16000);
}

namespace {

// Y holds the bare row number, so rows lie one unit apart. An x0 above x1 makes a pass cut toward
// lower X.
TDivePass RowPass(int32_t row, int32_t x0, int32_t x1) {
  TDivePass p;
  p.Y = row;
  p.XStart = x0;
  p.XEnd = x1;
  return p;
}

}  // namespace

TEST_F(TDeepDiveTest, PassCutBesideAnUncutPassOfTheRowBeforeIsFlagged) {
  // Row 0 left; row 1 across both halves while row 0 right is still uncut; row 0 right; row 2
  // on the right while row 1's right end is still uncut; that end last, under the cut row 2.
  SetPasses({RowPass(0, 0, 160000), RowPass(1, 320000, 0), RowPass(0, 160000, 320000),
             RowPass(2, 320000, 400000), RowPass(1, 330000, 400000)});
  // Sorting goes by row, then by the lower X end, which gives the passes in the order 0, 2, 1, 4,
  // 3. The key compared below works because X stays under 1000000 here.
  ASSERT_EQ(gDeepDive.SortPasses(), 1);
  for (int i = 1; i < 5; ++i)
    EXPECT_LT(gDeepDive.GetSortedPass(i - 1)->Y * 1000000 + gDeepDive.GetSortedPass(i - 1)->XLo(),
              gDeepDive.GetSortedPass(i)->Y * 1000000 + gDeepDive.GetSortedPass(i)->XLo());
  // Position and pass number must lead back to each other, as the two lookups are used in both
  // directions.
  for (int p = 0; p < 5; ++p) EXPECT_EQ(gDeepDive.SortedPass(gDeepDive.SortedPosOfPass(p)), p);
  ASSERT_EQ(gDeepDive.ClassifyLines(gToolpath), 1);
  EXPECT_EQ(gDeepDive.GetPass(0)->Flags, 0u);
  // Pass 1 spans 0 to 320000 while pass 2, on the row before, cuts 160000 to 320000 only later.
  // Pass 3 is flagged in the same way because of pass 4. Pass 4 itself is not: row 0 ends at
  // 320000, short of its start, and the row after it does not count.
  EXPECT_EQ(gDeepDive.GetPass(1)->Flags, PASS_FROM_BELOW);
  EXPECT_EQ(gDeepDive.GetPass(2)->Flags, 0u);
  EXPECT_EQ(gDeepDive.GetPass(3)->Flags, PASS_FROM_BELOW);
  EXPECT_EQ(gDeepDive.GetPass(4)->Flags, 0u);
  EXPECT_EQ(gDeepDive.HeldBack, 2);
  // Passes 0, 2 and 4 have no flag set, yet none is reported as unmarked: a pass looked at and
  // left unflagged differs from one not yet looked at. Clearing undoes both.
  EXPECT_EQ(gDeepDive.FirstUnmarkedSorted(), -1);
  gDeepDive.ClearLineFlags();
  EXPECT_EQ(gDeepDive.GetPass(1)->Flags, 0u);
  EXPECT_EQ(gDeepDive.FirstUnmarkedSorted(), 0);
}

TEST_F(TDeepDiveTest, TwoPassesOrFewerAreNotSorted) {
  SetPasses({RowPass(0, 0, 1600), RowPass(1, 0, 1600)});
  // The 0 comes without an error code, so a caller has to look at Error to tell a list too short
  // from a failure. Classifying needs the sorted list and returns 0 too.
  EXPECT_EQ(gDeepDive.SortPasses(), 0);
  EXPECT_EQ(gDeepDive.Error, 0);
  EXPECT_FALSE(gDeepDive.HasSortedList());
  EXPECT_EQ(gDeepDive.ClassifyLines(gToolpath), 0);
}

TEST_F(TDeepDiveTest, CancelledRunStopsAndLeavesNothing) {
  TReliefRaster r;
  r.Lines = 4200;
  r.Width = 1000;
  ASSERT_EQ(ReadRaster(r), GERR_NONE);
  int asked = 0;
  // The callback asks for the stop at its first call. The many short lines give the run enough
  // work to reach that call, and the count proves that it was asked.
  const TDiveRunResult res = gDeepDive.Run(gToolpath, Limit1mm(), [&] { return ++asked > 0; });
  EXPECT_EQ(res.Ok, 0);
  EXPECT_EQ(res.Error, DIVE_ERR_BREAK);
  EXPECT_GT(asked, 0);
  EXPECT_FALSE(FileExists(gDeepDive.PassFileName));
  EXPECT_FALSE(FileExists(gDeepDive.GridFileName));
  // Without the cancel the same raster checks.
  EXPECT_EQ(Check().Ok, 1);
}

TEST_F(TDeepDiveTest, TimeLimitedRunStopsOnceItsTimeIsUp) {
  gDeepDive.TimeLimited = 1;
  gDeepDive.StartTime = std::chrono::steady_clock::now() - std::chrono::seconds(6);
  // The start lies 6 seconds back, yet with false the elapsed time does not stop the run; with
  // true it does and sets the code.
  EXPECT_FALSE(gDeepDive.StopNow(false));
  EXPECT_TRUE(gDeepDive.StopNow(true));
  EXPECT_EQ(gDeepDive.Error, DIVE_ERR_TIME);
  // The code is cleared so that the last answer depends on the switched-off limit alone.
  gDeepDive.Error = 0;
  gDeepDive.TimeLimited = 0;
  EXPECT_FALSE(gDeepDive.StopNow(true));
}
