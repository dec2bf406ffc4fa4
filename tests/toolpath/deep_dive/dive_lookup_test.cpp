// The lookups over the pass index and the dive list, and the steps through dives and relief
// lines that the navigation commands take.

#include "toolpath/deep_dive/dd_fixture.h"

namespace {

// The lookups below ask for lines up to 29, so the program needs at least this many; the highest
// line that carries a dive is 20.
constexpr int PROGRAM_LINES = 30;

// A program of one rapid move a line, with dive points on the commands of the given lines.
class TStepDiveTest : public TDeepDiveTest {
 protected:
  // The base fixture is set up first, then line i moves to X i + 1, so no line repeats the
  // position before it and each line has a command for a dive to sit on.
  void SetUp() override {
    TDeepDiveTest::SetUp();
    std::string text;
    for (int i = 0; i < PROGRAM_LINES; ++i) text += "G0X" + std::to_string(i + 1) + "\n";
    ASSERT_EQ(Read(text), GERR_NONE);
    ASSERT_GE(gToolpath.LineCount, PROGRAM_LINES);
  }
  // Turns each program line into the index of its first command and stores that with the line dive
  // bit and one fixed depth. A line given twice yields two records on the same command, and an
  // empty vector still opens a list. A list from an earlier call has to be closed with CloseDelete
  // first, as the tests do. A failed assertion here leaves only this helper, not the calling test.
  void DivesOn(const std::vector<int>& lines) {
    std::vector<TDivePoint> points;
    for (const int l : lines) {
      const int c = gToolpath.FirstCmdOfLine(l, true);
      ASSERT_GE(c, 0) << l;
      points.push_back({static_cast<uint32_t>(c) | DIVE_LINE_BIT, -20000});
    }
    SetDives(points);
  }
};

// From and To are program lines, not positions in the dive list.
struct TStepCase {
  std::vector<int> Dives;
  int From;
  bool Back;
  int To;  // -1: the last line
};

}  // namespace

// Consecutive dive lines count as one run. Forward from 12 the rest of 10 to 14 is passed over and
// 20 is next; with 10, 11, 13 the gap at 12 ends the run, so 10 leads to 13, and a doubled 10
// changes nothing. Backward the target is the start of a run: 13 goes to 11, 12 goes to the start
// of its own run, 11, and from there the step reaches 5. With no run left, the step ends at the
// last or the first program line.
TEST_F(TStepDiveTest, StepsSkipTheRunOfDiveLinesThatHoldsTheCurrentLine) {
  const std::vector<int> ahead = {10, 11, 12, 13, 14, 20};
  const std::vector<int> behind = {5, 6, 7, 11, 12};
  const TStepCase cases[] = {
      {ahead, 12, false, 20},
      {{10, 11, 13}, 10, false, 13},
      {{10, 10, 11, 13}, 10, false, 13},
      {ahead, 3, false, 10},
      {ahead, 16, false, 20},
      {ahead, 20, false, -1},
      {ahead, 25, false, -1},
      {behind, 13, true, 11},
      {behind, 11, true, 5},
      {behind, 12, true, 11},
      {behind, 6, true, 5},
      {behind, 5, true, 0},
      {behind, 9, true, 5},
      {{3, 3, 4}, 10, true, 3},
  };
  // Taken from the loaded toolpath, because SetUp only guarantees that it has at least
  // PROGRAM_LINES lines.
  const int last = gToolpath.LineCount - 1;
  for (const TStepCase& c : cases) {
    DivesOn(c.Dives);
    EXPECT_EQ(gDeepDive.StepDive(gToolpath, c.From, c.Back), c.To < 0 ? last : c.To)
        << "from " << c.From << (c.Back ? " back" : " forward") << ", first dive line "
        << c.Dives[0];
    gDeepDive.Dives.CloseDelete();
  }
}

// An absent list and an open but empty one give the same answer: the line passed in. The same
// holds for the lines just outside the program, -1 and LineCount, even when dives exist.
TEST_F(TStepDiveTest, WithoutDivesOrOutsideTheProgramTheLineStays) {
  EXPECT_EQ(gDeepDive.StepDive(gToolpath, 12, false), 12);  // no dive list
  DivesOn({});
  EXPECT_TRUE(gDeepDive.HasDiveList());
  EXPECT_EQ(gDeepDive.StepDive(gToolpath, 12, false), 12);
  EXPECT_EQ(gDeepDive.StepDive(gToolpath, 12, true), 12);
  gDeepDive.Dives.CloseDelete();
  DivesOn({10, 20});
  EXPECT_EQ(gDeepDive.StepDive(gToolpath, -1, false), -1);
  EXPECT_EQ(gDeepDive.StepDive(gToolpath, gToolpath.LineCount, true), gToolpath.LineCount);
}

TEST_F(TStepDiveTest, DiveFoundByLineAndByCommand) {
  DivesOn({4, 9, 9, 15});
  struct TCase {
    int Line;
    int Dive;
  };
  for (const TCase c : {TCase{0, 0}, TCase{4, 0}, TCase{5, 1}, TCase{9, 1}, TCase{10, 3},
                        TCase{15, 3}, TCase{29, 3}}) {
    EXPECT_EQ(gDeepDive.FindDiveByLine(gToolpath, c.Line), c.Dive) << c.Line;
  }
  const int cmd = gToolpath.FirstCmdOfLine(15, true);
  EXPECT_EQ(gDeepDive.FindDiveByCmd(cmd), 3);
  EXPECT_EQ(GetVecCmdLine(*gDeepDive.GetDive(3)), 15);
  EXPECT_EQ(gDeepDive.GetDive(4), nullptr);
  EXPECT_EQ(gDeepDive.GetDive(-1), nullptr);
}

// No check has run here, so neither index exists: the searches answer -1, while the step returns
// its own line.
TEST_F(TDeepDiveTest, NoDiveListFindsNoDive) {
  EXPECT_EQ(gDeepDive.FindDiveByLine(gToolpath, 3), -1);
  EXPECT_EQ(gDeepDive.FindDiveByCmd(3), -1);
  EXPECT_EQ(gDeepDive.FindPassByCmd(gToolpath, 3, true), -1);
  EXPECT_EQ(gDeepDive.StepReliefLine(gToolpath, 3, false), 3);
}

// The default raster gives one pass per line in row order, so pass p is also row p, with 129 the
// last. The check run is not finished in SetUp, which keeps the sorted list open for the row
// neighbour test.
class TReliefLineTest : public TDeepDiveTest {
 protected:
  void SetUp() override {
    TDeepDiveTest::SetUp();
    ASSERT_EQ(ReadRaster(TReliefRaster{}), GERR_NONE);
    ASSERT_EQ(Check().Ok, 1);
  }
  // The pass index must exist, since the returned pointer is used without a test.
  static int StartLine(int p) { return LineOf(gDeepDive.GetPass(p)->FirstCmd); }
  static int EndLine(int p) { return LineOf(gDeepDive.GetPass(p)->LastCmd); }
};

TEST_F(TReliefLineTest, StepsGoToTheStartsOfLinePasses) {
  // A line inside pass 5, to tell a step back to the start of the same pass from a step to the
  // pass before.
  const int mid = (StartLine(5) + EndLine(5)) / 2;
  const int last = gToolpath.LineCount - 1;
  struct TCase {
    int From;
    bool Back;
    int To;
  };
  const TCase cases[] = {
      {mid, false, StartLine(6)},
      {StartLine(5), false, StartLine(6)},
      {mid, true, StartLine(5)},           // the start of this pass first
      {StartLine(5), true, StartLine(4)},  // then the one before
      {StartLine(0), true, 0},
      {2, false, StartLine(0)},            // before the first pass: to its start
      {EndLine(129), false, last},
      {-1, false, -1},
      {last + 1, true, last + 1},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(gDeepDive.StepReliefLine(gToolpath, c.From, c.Back), c.To)
        << "from " << c.From << (c.Back ? " back" : " forward");
  }
}

TEST_F(TReliefLineTest, PassOfACommand) {
  const TDivePass p5 = *gDeepDive.GetPass(5);
  const TDivePass p6 = *gDeepDive.GetPass(6);
  EXPECT_EQ(gDeepDive.FindPassByCmd(gToolpath, p5.FirstCmd, false), 5);
  EXPECT_EQ(gDeepDive.FindPassByCmd(gToolpath, p5.LastCmd, false), 5);
  // The link between two lines belongs to no pass; the next one when asked for.
  ASSERT_LT(p5.LastCmd + 1, p6.FirstCmd);
  EXPECT_EQ(gDeepDive.FindPassByCmd(gToolpath, p5.LastCmd + 1, false), -1);
  EXPECT_EQ(gDeepDive.FindPassByCmd(gToolpath, p5.LastCmd + 1, true), 6);
  // The program's last command comes after the last pass, so even asking for the next pass finds
  // none.
  EXPECT_EQ(gDeepDive.FindPassByCmd(gToolpath, gToolpath.CmdCount() - 1, true), -1);
  EXPECT_EQ(gDeepDive.FindPassByCmd(gToolpath, -1, true), -1);
  // A special command stands for the move after it: the feed command before the first pass.
  int special = -1;
  // Keeps the last special command ahead of pass 0; the assertion after the loop makes sure there
  // was one to look up.
  for (int i = 0; i < gDeepDive.GetPass(0)->FirstCmd; ++i) {
    if (gToolpath.GetCmd(i)->IsSpecial()) special = i;
  }
  ASSERT_GE(special, 0);
  EXPECT_EQ(gDeepDive.FindPassByCmd(gToolpath, special, true), 0);
  // The middle command of every pass must lead back to that pass, both by command and by its
  // program line.
  for (int p = 0; p < gDeepDive.PassCount; ++p) {
    const TDivePass pass = *gDeepDive.GetPass(p);
    const int mid = (pass.FirstCmd + pass.LastCmd) / 2;
    ASSERT_EQ(gDeepDive.FindPassByCmd(gToolpath, mid, false), p);
    ASSERT_EQ(gDeepDive.FindPassByLine(gToolpath, LineOf(mid)), p);
  }
  // Lines before the first pass and of the link between two passes.
  EXPECT_EQ(gDeepDive.FindPassByLine(gToolpath, 0), -1);
  EXPECT_EQ(gDeepDive.FindPassByLine(gToolpath, LineOf(p5.LastCmd + 1)), -1);
  EXPECT_EQ(gDeepDive.FindPassByLine(gToolpath, -1), -1);
}

// The row searches take and return positions in the sorted list, so SortedPass turns each result
// into a pass index before it is compared. With -1 as the command the whole pass is matched,
// otherwise just that command.
TEST_F(TReliefLineTest, NeighbourRowPassesOverlappingAPassOrACommand) {
  const int s = gDeepDive.SortedPosOfPass(5);
  ASSERT_GE(s, 0);
  EXPECT_EQ(gDeepDive.SortedPass(gDeepDive.FindNextRowPass(gToolpath, s, -1, false)), 6);
  EXPECT_EQ(gDeepDive.SortedPass(gDeepDive.FindPrevRowPass(gToolpath, s, -1, false)), 4);
  const int cmd = gDeepDive.GetPass(5)->FirstCmd + 3;
  EXPECT_EQ(gDeepDive.SortedPass(gDeepDive.FindNextRowPass(gToolpath, s, cmd, false)), 6);
  // After a run every pass is marked cut.
  EXPECT_EQ(gDeepDive.FindNextRowPass(gToolpath, s, -1, true), -1);
  // The first sorted position has no row before it and the last has none after it; -1 is no
  // position at all.
  EXPECT_EQ(gDeepDive.FindPrevRowPass(gToolpath, 0, -1, false), -1);
  EXPECT_EQ(gDeepDive.FindNextRowPass(gToolpath, gDeepDive.PassCount - 1, -1, false), -1);
  EXPECT_EQ(gDeepDive.FindNextRowPass(gToolpath, -1, -1, false), -1);
}
