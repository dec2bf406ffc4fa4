/*
 * Tests the frame list as a view over the toolpath records of a vector layer. The fixture installs
 * a fake toolpath with six records, and the tests change those records or the layer where they
 * need to before InitFromLines builds the view. The build sets the record count, line index, feed
 * and reflection, while GetFrame reads the toolpath again at call time, so a change to the fake
 * after the build shows in the frames. Some tests overwrite mirrorX and mirrorY after the build to
 * get round numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "document/layers/layer.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "support/installed_seam.h"
#include "trace/frames/frame_list.h"
#include "trace/trace_kinds.h"

namespace {

// Stored in Dz, it marks a record as a command; Dx then holds the code and Dy the value.
constexpr int16_t CMD = 0x7fff;

TToolpathCmd Command(uint8_t code, int16_t value = 0) {
  TToolpathCmd c;
  c.Dx = code;
  c.Dy = value;
  c.Dz = CMD;
  return c;
}

// Dz is left as the record type sets it, so the record reads as a motion. A raised pen is stored
// as -1, not 1.
TToolpathCmd Motion(int16_t dx, int16_t dy, int32_t x, int32_t y, bool penUp = false) {
  TToolpathCmd c;
  c.Dx = dx;
  c.Dy = dy;
  c.X = x;
  c.Y = y;
  c.PenUp = penUp ? -1 : 0;
  return c;
}

// A toolpath whose line file is the records given; reads of the listed records fail.
class TFakeLineFile final : public TNullToolpathServices {
 public:
  std::vector<TToolpathCmd> Records;
  // Indices listed here still count in GetToolpathCmdCount, so a record can fail in the middle of
  // the file without shortening it.
  std::set<int> Unreadable;
  // Lengths are in sixteenths of a micrometre: 200 / 16 = 12.5 and 160 / 16 = 10.
  int StepLen[3] = {200, 160, 100};  // 12.5 um on X, 10 um on Y

  int GetToolpathCmdCount() override { return static_cast<int>(Records.size()); }
  bool GetToolpathCmd(int index, TToolpathCmd& cmd) override {
    // A failed read returns before cmd is written, so the caller's record keeps what it held.
    if (index < 0 || index >= static_cast<int>(Records.size()) || Unreadable.count(index)) {
      return false;
    }
    cmd = Records[static_cast<size_t>(index)];
    return true;
  }
  int GetToolpathStepLen(int axis) override { return axis >= 0 && axis < 3 ? StepLen[axis] : 0; }

 private:
  // Declared last, so it is built after Records, Unreadable and StepLen and destroyed before them.
  TInstalledSeam<IToolpathServices> Installed{gToolpathServices, this};
};

class FrameListLines : public ::testing::Test {
 protected:
  void SetUp() override {
    Layer.Flags = LF_USED | LF_VECTOR;
    Layer.VecPath = std::make_shared<TVecPath>();
    // In micrometres per second; the view keeps it as 20.0 mm/s.
    Layer.Material.VecFeed = 20000;
    // The feed command, two figures of two moves, the end.
    Path.Records = {Command(254, 2000),
                    Motion(10, 0, 0, 0, true),      // 1: first figure
                    Motion(0, 20, 125, 0),          // 2
                    Motion(-5, 5, 125, 200, true),  // 3: second figure
                    Motion(3, 0, 62, 250),          // 4
                    Command('^')};
  }
  TFakeLineFile Path;
  TLayer Layer;
  TFrameList List;
};

TEST_F(FrameListLines, TheViewIsBuiltOnlyForAUsedVectorLayerWithAPath) {
  const struct {
    const char* what;
    uint32_t flags;
    bool path;
    size_t records;
    int result;
  } cases[] = {
      {"used vector layer", LF_USED | LF_VECTOR, true, 6, 1},
      {"not used", LF_VECTOR, true, 6, 0},
      {"raster layer", LF_USED | LF_RASTER, true, 6, 0},
      {"no vector path", LF_USED | LF_VECTOR, false, 6, 0},
      {"empty line file", LF_USED | LF_VECTOR, true, 0, 0},
  };
  // A copy is needed because each case overwrites Path.Records, and the empty case would leave
  // nothing to restore from.
  const auto records = Path.Records;
  for (const auto& c : cases) {
    Layer.Flags = c.flags;
    Layer.VecPath = c.path ? std::make_shared<TVecPath>() : nullptr;
    Path.Records.assign(records.begin(), records.begin() + static_cast<long>(c.records));
    // Preset to another kind, so the check below proves that InitFromLines sets TR_VEC even when
    // it returns 0.
    List.kind = TR_BMP;
    EXPECT_EQ(List.InitFromLines(Layer), c.result) << c.what;
    EXPECT_EQ(List.kind, TR_VEC) << c.what;
    EXPECT_EQ(List.GetCount(), c.result ? 6 : 0) << c.what;
    EXPECT_EQ(List.LineToFrame(0), c.result ? 1 : -1) << c.what;
    TFrame f;
    EXPECT_EQ(List.GetFrame(0, f), c.result) << c.what;
  }
}

TEST_F(FrameListLines, LineIndexFeedAndReflection) {
  Layer.VecX = 1000.4f;  // micrometres: 16006 units, 80 whole X steps of 200
  Layer.VecY = -250;     // -4000 units, -25 Y steps of 160
  ASSERT_EQ(List.InitFromLines(Layer), 1);
  EXPECT_EQ(List.nRecords, 6);
  EXPECT_EQ(List.lineIndex, (std::vector<int32_t>{1, 1, 3}));
  EXPECT_EQ(List.nLines, 3);
  EXPECT_EQ(List.GetLineCount(), 3);
  EXPECT_DOUBLE_EQ(List.feed, 20.0);
  EXPECT_EQ(List.isMirror, 1);
  // The X offset is the negated layer position and the Y offset the position negated twice over:
  // 16006 / 200 gives 80, stored as -80, and -4000 / 160 gives -25, stored as 25.
  EXPECT_EQ(List.mirrorX, -80);
  EXPECT_EQ(List.mirrorY, 25);
  // The feed never falls below 0.1 mm/s.
  Layer.Material.VecFeed = 30;
  // 30 um/s would be 0.03 mm/s, which is raised to the minimum.
  ASSERT_EQ(List.InitFromLines(Layer), 1);
  EXPECT_DOUBLE_EQ(List.feed, 0.1);
}

// Under reflection x is mirrorX plus the X steps, y is mirrorY minus the Y steps, and dy changes
// sign. Commands go through the same sign change, so the feed value 2000 reads as -2000, and they
// stand at the offset itself.
TEST_F(FrameListLines, FramesOfTheRecords) {
  ASSERT_EQ(List.InitFromLines(Layer), 1);
  List.mirrorX = 1000;
  List.mirrorY = 500;
  const struct {
    int16_t kind;
    uint16_t flags;
    int32_t x, y, dx, dy, line;
  } cases[] = {
      {FRM_START, FRF_VEC, 1000, 500, 254, -2000, 0},
      {FRM_MOVE, FRF_VEC | FRF_FIRST, 1000, 500, 10, 0, 1},
      {FRM_MOVE, FRF_VEC, 1010, 500, 0, -20, 1},              // 125 um = 10 X steps of 12.5 um
      {FRM_MOVE, FRF_VEC | FRF_FIRST, 1010, 480, -5, -5, 2},  // 200 um = 20 Y steps of 10 um
      {FRM_MOVE, FRF_VEC, 1005, 475, 3, 0, 2},                // 62 um: 4.96 steps round to 5
      {FRM_END, FRF_VEC, 1000, 500, '^', 0, 2},
  };
  for (int i = 0; i < 6; ++i) {
    const auto& c = cases[i];
    TFrame f;
    ASSERT_EQ(List.GetFrame(i, f), 1) << i;
    EXPECT_EQ(f.kind, c.kind) << i;
    EXPECT_EQ(f.flags, c.flags) << i;
    EXPECT_EQ(f.x, c.x) << i;
    EXPECT_EQ(f.y, c.y) << i;
    EXPECT_EQ(f.dx, c.dx) << i;
    EXPECT_EQ(f.dy, c.dy) << i;
    EXPECT_EQ(f.line, c.line) << i;
    EXPECT_EQ(f.time, 0) << i;
  }
}

// Position decides the kind when the file has no commands at its ends: the first motion becomes
// the start and the last the end, and just the middle one stays a move.
TEST_F(FrameListLines, MotionRecordsAtTheEndsStartAndEndTheJob) {
  Path.Records = {Motion(1, 1, 0, 0), Motion(2, 2, 16, 16), Motion(3, 3, 32, 32)};
  ASSERT_EQ(List.InitFromLines(Layer), 1);
  const int16_t kinds[] = {FRM_START, FRM_MOVE, FRM_END};
  for (int i = 0; i < 3; ++i) {
    TFrame f;
    ASSERT_EQ(List.GetFrame(i, f), 1);
    EXPECT_EQ(f.kind, kinds[i]) << i;
  }
  // A command record other than the end is a start.
  Path.Records[1] = Command(60);
  TFrame f;
  ASSERT_EQ(List.GetFrame(1, f), 1);
  EXPECT_EQ(f.kind, FRM_START);
}

TEST_F(FrameListLines, AFileWhoseOnlyFigureStartsAtRecordOne) {
  Path.Records = {Command(254, 1000), Motion(4, 4, 0, 0, true), Motion(4, 0, 10, 10), Command('^')};
  ASSERT_EQ(List.InitFromLines(Layer), 1);
  EXPECT_EQ(List.lineIndex, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(List.GetLineCount(), 2);
  const struct { int frame, line; } toLine[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, -1}, {-1, -1}};
  for (const auto& c : toLine) EXPECT_EQ(List.FrameToLine(c.frame), c.line) << c.frame;
  // A negative line gives frame 0, and a line past the end is held to the last one, here at frame
  // 1.
  const struct { int line, frame; } toFrame[] = {{-1, 0}, {0, 1}, {1, 1}, {2, 1}, {99, 1}};
  for (const auto& c : toFrame) EXPECT_EQ(List.LineToFrame(c.line), c.frame) << c.line;
}

TEST_F(FrameListLines, FrameToLineOfEveryRecordOfALongFile) {
  // A figure every seven records: the search must land on the last line starting at or before.
  Path.Records = {Command(254, 1000)};
  for (int i = 1; i < 200; ++i) Path.Records.push_back(Motion(1, 0, i, 0, i % 7 == 3));
  ASSERT_EQ(List.InitFromLines(Layer), 1);
  // Records 3, 10, .. 192 start figures; 199 would too, but the last record starts none.
  EXPECT_EQ(List.nLines, 29);
  for (int i = 0; i < 200; ++i) {
    int expected = 0;
    for (int l = 0; l < List.nLines; ++l) {
      if (List.lineIndex[static_cast<size_t>(l)] <= i) expected = l;
    }
    EXPECT_EQ(List.FrameToLine(i), expected) << i;
  }
  EXPECT_EQ(List.FrameToLine(199), List.nLines - 1);
}

TEST_F(FrameListLines, TheLastRecordNeverStartsALine) {
  // The closing motion has its pen up and a travel of 4, so its place at the end is the one thing
  // that keeps it out of the index.
  Path.Records = {Command(254, 1000), Motion(4, 4, 0, 0), Motion(4, 0, 10, 10, true)};
  ASSERT_EQ(List.InitFromLines(Layer), 1);
  EXPECT_EQ(List.lineIndex, (std::vector<int32_t>{1}));
  EXPECT_EQ(List.FrameToLine(2), 0);
}

TEST_F(FrameListLines, PenUpWithoutTravelOrOnACommandStartsNoLine) {
  TToolpathCmd penUpCommand = Command(60);
  penUpCommand.PenUp = -1;
  Path.Records = {Command(254, 1000), Motion(0, 0, 0, 0, true), penUpCommand,
                  Motion(0, 3, 0, 0, true), Command('^')};
  ASSERT_EQ(List.InitFromLines(Layer), 1);
  EXPECT_EQ(List.lineIndex, (std::vector<int32_t>{1, 3}));
}

TEST_F(FrameListLines, AReflectedMoveEndsAtItsStartPlusTheNegatedDy) {
  ASSERT_EQ(List.InitFromLines(Layer), 1);
  List.mirrorX = 7;
  List.mirrorY = 300;
  int32_t start[2], end[2];
  // The start is 7 + 10 = 17 and 300 - 20 = 280; the end adds -5 to x and the negated 5 to y,
  // giving 12 and 275.
  ASSERT_EQ(List.GetFramePoints(3, start, end), 1);
  // Record 3: 125, 200 um at 12.5 and 10 um a step, (-5, 5).
  EXPECT_EQ(start[0], 17);
  EXPECT_EQ(start[1], 280);
  EXPECT_EQ(end[0], 12);
  EXPECT_EQ(end[1], 275);
  // Other frames stand still.
  ASSERT_EQ(List.GetFramePoints(5, start, end), 1);
  EXPECT_EQ(start[0], end[0]);
  EXPECT_EQ(start[1], end[1]);
  // Without reflection the offset drops out and dy keeps its sign, so y runs from 20 to 25.
  List.isMirror = 0;
  ASSERT_EQ(List.GetFramePoints(3, start, end), 1);
  EXPECT_EQ(start[1], 20);
  EXPECT_EQ(end[1], 25);
}

TEST_F(FrameListLines, TheStartFrameAsAFeedCommand) {
  Layer.Material.VecFeed = 12500;
  ASSERT_EQ(List.InitFromLines(Layer), 1);
  TVecCmdMkm cmd;
  ASSERT_EQ(List.GetFrameMkm(0, cmd), 1);
  EXPECT_EQ(cmd.dx, 254);
  // The value comes from the layer, not from the record, which holds 2000: 12500 um/s is 12.5
  // mm/s, written in hundredths as 1250.
  EXPECT_EQ(cmd.dy, 1250);
  EXPECT_EQ(cmd.dz, CMD);
  EXPECT_EQ(cmd.penUp, 0);
  ASSERT_EQ(List.GetFrameMkm(5, cmd), 1);
  EXPECT_EQ(cmd.dx, '^');
  // For the end command penUp carries 5, the index of this frame, rather than a pen state.
  EXPECT_EQ(cmd.penUp, 5);
}

TEST_F(FrameListLines, UnreadableAndMissingRecords) {
  ASSERT_EQ(List.InitFromLines(Layer), 1);
  // Records out of range and records the toolpath cannot give read as absent frames.
  Path.Unreadable = {2};
  for (int i : {-1, 2, 6, 1000}) {
    TFrame f;
    // A stale value, to show that a failed GetFrame clears the frame instead of leaving it as it
    // was.
    f.x = 5;
    EXPECT_EQ(List.GetFrame(i, f), 0) << i;
    EXPECT_EQ(f.x, 0) << i;
    EXPECT_EQ(f.kind, 0) << i;
    int32_t start[2], end[2];
    EXPECT_EQ(List.GetFramePoints(i, start, end), 0) << i;
    int32_t coords[7];
    EXPECT_EQ(AfGetFrameCoords(List, i, coords), 0) << i;
  }
  // The toolpath lost records after the view was built.
  Path.Unreadable.clear();
  // The view was built for six records, so frame 4 is within its count and fails at the read,
  // while frame 1 can still be read.
  Path.Records.resize(2);
  TFrame f;
  EXPECT_EQ(List.GetFrame(4, f), 0);
  EXPECT_EQ(List.GetFrame(1, f), 1);
  // An unreadable figure start is not indexed.
  Path.Records = {Command(254, 1000), Motion(1, 0, 0, 0, true), Motion(1, 0, 0, 0, true),
                  Command('^')};
  Path.Unreadable = {1};
  ASSERT_EQ(List.InitFromLines(Layer), 1);
  EXPECT_EQ(List.lineIndex, (std::vector<int32_t>{1, 2}));
}

TEST_F(FrameListLines, ANullToolpathGivesNoView) {
  TNullToolpathServices none;
  // Installed over the fixture's fake, so the six records of Path are out of reach while the view
  // is built.
  TInstalledSeam<IToolpathServices> installed{gToolpathServices, &none};
  EXPECT_EQ(List.InitFromLines(Layer), 0);
  EXPECT_EQ(List.GetCount(), 0);
  EXPECT_EQ(List.FrameToLine(0), -1);
}

}  // namespace
