/*
 * Feeds short programs line by line to gToolpath.ParseLine and checks the return code, the words
 * it fills in, the modal state and the coloured spans. ParseLines gives each call a fresh state
 * that lasts across its lines, while words and spans start anew on each line, so a value that
 * carries over must have travelled through State. One table covers single results; the later tests
 * follow positions and modes over several lines, the mapping of letters to drive slots, and the
 * span lengths.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/config/axis_order.h"
#include "support/options_guard.h"
#include "toolpath/model/toolpath.h"

namespace {

// Parses lines one after the other on one state, as a read does; the result of the last one.
struct TGLineRun {
  int Code = 0;
  TGWords Words{};
  TGState State{};
  // ParseLine gets a bare pointer with no size, so the array must hold G_SPANS_PER_LINE entries
  // before the call.
  std::vector<TGSpan> Spans = std::vector<TGSpan>(G_SPANS_PER_LINE);
};

// An unexpected code on an earlier line ends the run, so callers check Code before they rely on
// Words or Spans belonging to the last line.
TGLineRun ParseLines(const std::vector<std::string>& lines) {
  TGLineRun run;
  // Done once per run, not per line: units, modes, position and arc offsets must survive from one
  // line to the next.
  run.State.Init();
  for (const std::string& line : lines) {
    // The copy gives ParseLine a writable buffer; the strings of the list are const.
    std::string text = line;
    int length = static_cast<int>(text.size());
    InitGWords(run.Words);
    // Entries the line doesn't use then read as zero, which the span test relies on for its last
    // two.
    for (TGSpan& s : run.Spans) s = TGSpan{};
    run.Code = gToolpath.ParseLine(text.data(), length, run.Words, run.State, run.Spans.data());
    if (run.Code) break;
  }
  return run;
}

struct TGLineCase {
  std::vector<std::string> Lines;
  // Zero is success. In the rows, 5 goes with text that can't be read, such as "x1", 6 with a
  // missing or refused number ("G1 X"), 7 with words that don't go together ("G0 G1 X1") and 8
  // with a value out of range ("G1 X9999999").
  int Code;
  // Only the slots listed are compared, so a word that must stay unset has to be listed with
  // G_NONE.
  std::vector<std::pair<int, int32_t>> Words;  // GW_ index, value
};

TEST(GLineWords, ReaderTable) {
  const int N = G_NONE;
  // Lengths are expected in micrometres, so X1 gives 1000, or 25400 in inches. Feeds are per
  // second: F600 is 600 mm a minute, 10 mm a second, hence 10000, and the tiny F0.01 still gives
  // 1. For a G4 dwell P stays as written, while X is multiplied by 1000, so X1.5 gives 1500.
  const TGLineCase cases[] = {
      {{"G1 X10 Y5 Z-1 F600"}, 0,
       {{GW_MOTION, 1}, {GW_X, 10000}, {GW_Y, 5000}, {GW_Z, -1000}, {GW_F, 10000}}},
      {{"G70", "G1 X1"}, 0, {{GW_X, 25400}}},
      // G20 and G21 are G70 and G71 by other names; the unit last set is in force.
      {{"G20", "G1 X1"}, 0, {{GW_X, 25400}, {GW_FLAGS, GF_INCH}}},
      {{"G21", "G1 X1"}, 0, {{GW_X, 1000}, {GW_FLAGS, 0}}},
      {{"G20", "G1 X1", "G21", "G1 X1"}, 0, {{GW_X, 1000}}},
      {{"G21", "G1 X1", "G20", "G1 X1"}, 0, {{GW_X, 25400}}},
      {{"G70", "G21", "G1 X1"}, 0, {{GW_X, 1000}}},
      {{"G20", "G71", "G1 X1"}, 0, {{GW_X, 1000}}},
      {{"G71", "G20", "G1 X1"}, 0, {{GW_X, 25400}}},
      {{"G20 G21 G1 X1"}, 0, {{GW_X, 1000}}},
      {{"G21 G20 G1 X1 F60"}, 0, {{GW_X, 25400}, {GW_F, 25400}}},
      {{"F0.01"}, 0, {{GW_F, 1}}},
      {{"G70 G1 X1 F60"}, 0, {{GW_F, 25400}, {GW_X, 25400}}},
      {{"G4 P500"}, 0, {{GW_M, 'N'}, {GW_P, 500}}},
      {{"G4 X1.5"}, 0, {{GW_M, 'N'}, {GW_P, 1500}}},
      {{"G4 P0.5"}, 0, {{GW_P, 1}}},
      {{"G4"}, 0, {{GW_M, 'N'}, {GW_P, N}}},
      {{"G4 Y1"}, 7, {}},
      {{"G4 P1 X1"}, 7, {}},
      {{"G4 P1 P2"}, 7, {}},
      {{"G4 F100 P1"}, 7, {}},
      {{"G4 M3"}, 7, {}},
      {{"G4 P-1"}, 8, {}},
      {{"G4 X-0.5"}, 8, {}},
      {{"G2 X10 Y0 R5 I5"}, 7, {}},
      {{"G2 R5"}, 7, {}},
      {{"G18 G2 X10 Z0 J5"}, 7, {}},
      {{"G18 G2 X10 Z0 I5 K2"}, 0, {{GW_MOTION, 2}, {GW_I, 5000}, {GW_K, 2000}}},
      {{"G19 G3 Y1 Z1 J1 K1"}, 0, {{GW_MOTION, 3}}},
      {{"G19 G3 Y1 Z1 I1"}, 7, {}},
      {{"G2 X1 Y1 I1 K1"}, 7, {}},
      {{"G2 X1 Y1 Z1 I1"}, 7, {}},
      {{"G2 X1 Y1 Z1 R1"}, 0, {{GW_R, 1000}}},
      {{"G5 X10 Y10 I1 J1 P1 Q1", "G5 X10 Y10 P1 Q1"}, 0, {{GW_MOTION, 5}, {GW_P, 1000}}},
      {{"G1 X1", "G5 X10 Y10 P1 Q1"}, 7, {}},
      {{"G5 X1 Y1 I1 P1"}, 7, {}},
      {{"G5 X1 Y1 I1 Q1"}, 7, {}},
      {{"G5 X1 Y1 Z1 I1 P1 Q1"}, 7, {}},
      {{"G18 G5 X1 Y1 I1 P1 Q1"}, 7, {}},
      {{"G0 G1 X1"}, 7, {}},
      {{"G1 G1 X1"}, 7, {}},
      {{"M3 M5"}, 7, {}},
      {{"S100000"}, 6, {}},
      {{"S99999"}, 0, {{GW_S, 99999}}},
      {{"S1 S2"}, 7, {}},
      {{"G1000"}, 6, {}},
      {{"M100"}, 6, {}},
      {{"G12"}, 0, {{GW_MOTION, N}}},
      {{"M6"}, 0, {{GW_M, N}}},
      {{"G97 S1000"}, 0, {{GW_S, 1000}}},
      {{"g1"}, 5, {}},
      {{"x1"}, 5, {}},
      {{"o100"}, 0, {}},
      {{"N10 T2 H5 G1 X1"}, 0, {{GW_X, 1000}}},
      {{"G1 X1 (Y2"}, 5, {}},
      {{"G1X1Y2Z-3F60"}, 0, {{GW_X, 1000}, {GW_Y, 2000}, {GW_Z, -3000}, {GW_F, 1000}}},
      {{"G1\tX1 \t Y2"}, 0, {{GW_Y, 2000}}},
      {{"G1 X1,Y2"}, 5, {}},
      {{"G1 X1 X2"}, 7, {}},
      {{"G1 X"}, 6, {}},
      {{"G1 X-"}, 6, {}},
      {{"G1 X."}, 6, {}},
      {{"G1 X1.2.3"}, 0, {{GW_X, 1200}}},
      {{"G1.5 X1"}, 0, {{GW_MOTION, 1}}},
      {{"G1 F0"}, 6, {}},
      {{"G1 F-5"}, 6, {}},
      {{"G-1"}, 6, {}},
      {{"N-5"}, 6, {}},
      {{"M-3"}, 6, {}},
      {{"G1 X9999999"}, 8, {}},
      {{"G1 X2147483"}, 0, {{GW_X, 2147483000}}},
      {{"G1 X0.0005 Y-0.0005"}, 0, {{GW_X, 1}, {GW_Y, -1}}},
      {{"G1 X1 I1"}, 7, {}},
      {{"G0 X1 R1"}, 7, {}},
      {{"G74"}, 0, {{GW_MOTION, 74}}},
      {{"G74 X1"}, 7, {}},
      {{"M3 S1000"}, 0, {{GW_M, 'C'}, {GW_S, 1000}, {GW_FLAGS, GF_SPINDLE_ON}}},
      {{"M30"}, 0, {{GW_M, '^'}}},
      {{"G91 G70 M8"}, 0, {{GW_FLAGS, GF_INCREMENTAL | GF_INCH | GF_COOLANT}}},
      // The whole line is read before its words are interpreted.
      {{"P500 G4"}, 0, {{GW_M, 'N'}, {GW_P, 500}}},
      {{"X1.5 G4"}, 0, {{GW_P, 1500}}},
      {{"Y1 G4"}, 7, {}},
      {{"M3 G4"}, 7, {}},
      {{"X1 G70 G1"}, 0, {{GW_X, 25400}}},
      {{"X1 G20 G1"}, 0, {{GW_X, 25400}}},
      {{"P-1 G4"}, 8, {}},
  };
  for (const TGLineCase& k : cases) {
    const TGLineRun run = ParseLines(k.Lines);
    // Names the last line only, so rows that both end in "G1 X1" look alike in a failure message.
    const std::string name = k.Lines.back();
    EXPECT_EQ(run.Code, k.Code) << name;
    // A refused line has no words worth comparing, which is why rows with an error code leave
    // their list empty.
    if (run.Code) continue;
    for (const auto& [index, value] : k.Words) EXPECT_EQ(run.Words.W[index], value) << name << " word " << index;
  }
}

TEST(GLineWords, PositionsFollowTheModes) {
  // The last line names no motion and relies on the G1 before it. X goes from 1000 by 2000 to
  // 3000.
  TGLineRun run = ParseLines({"G91", "G1 X1", "X2 Y-1"});
  ASSERT_EQ(run.Code, 0);
  EXPECT_EQ(run.Words.W[GW_MOTION], 1);  // the modal motion
  EXPECT_EQ(run.Words.W[GW_X], 3000);    // absolute after the increment
  EXPECT_EQ(run.Words.W[GW_Y], -1000);
  EXPECT_EQ(run.State.Pos[0], 3000);
  EXPECT_EQ(run.State.Pos[1], -1000);

  run = ParseLines({"X5 Y5"});  // no motion in force: no effect
  ASSERT_EQ(run.Code, 0);
  EXPECT_EQ(run.Words.W[GW_MOTION], G_NONE);
  EXPECT_EQ(run.State.Pos[0], 0);
  EXPECT_EQ(run.State.Motion, G_NONE);

  // G74 takes no coordinates, yet it moves the tracked position back to zero and becomes the
  // motion in force.
  run = ParseLines({"G0 X1 Y2 Z3", "G74"});
  ASSERT_EQ(run.Code, 0);
  EXPECT_EQ(run.State.Pos[0], 0);
  EXPECT_EQ(run.State.Pos[2], 0);
  EXPECT_EQ(run.State.Motion, 74);

  run = ParseLines({"G2 X1 Y1 I3 J4", "G2 X2 Y2 J5"});
  ASSERT_EQ(run.Code, 0);
  EXPECT_EQ(run.State.Ijk[0], 3000);  // kept from the line before
  EXPECT_EQ(run.State.Ijk[1], 5000);

  // F120 is 2 mm a second, so 2000. M5 changes the spindle code and clears its flag but keeps the
  // speed of 500, leaving coolant as the only flag.
  run = ParseLines({"G90 G1 F120 M3 S500", "M5", "M8"});
  ASSERT_EQ(run.Code, 0);
  EXPECT_EQ(run.State.Feed, 2000);
  EXPECT_EQ(run.State.Spindle, 'E');
  EXPECT_EQ(run.State.Speed, 500);
  EXPECT_EQ(run.State.Coolant, 1);
  EXPECT_EQ(run.State.Flags, GF_COOLANT);

  // Either line fits alone, but 2,000,000,000 plus 200,000,000 micrometres exceeds the 32-bit
  // maximum of 2,147,483,647, so the check has to cover the sum and not just the number read.
  run = ParseLines({"G91 G1 X2000000", "X200000"});
  EXPECT_EQ(run.Code, GERR_RANGE);  // the sum leaves the micrometre range
}

TEST(GLineWords, LettersDriveTheSlotsOfTheDriveMap) {
  TOptionsGuard guard;
  ASSERT_TRUE(ParseAxisOrder("YZX", XOptions.MillDriveMap));  // drive 0 moves Y, 1 Z, 2 X
  TGLineRun run = ParseLines({"G1 X1 Y2 Z3"});
  ASSERT_EQ(run.Code, 0);
  // The GW_X slot belongs to drive 0, not to the letter X: it receives Y2, GW_Y receives Z3 and
  // GW_Z receives X1.
  EXPECT_EQ(run.Words.W[GW_X], 2000);
  EXPECT_EQ(run.Words.W[GW_Y], 3000);
  EXPECT_EQ(run.Words.W[GW_Z], 1000);
  run = ParseLines({"G17 G2 X1 Y1 I4 J5"});  // X and Y are slots 2 and 0: plane 18
  ASSERT_EQ(run.Code, 0);
  EXPECT_EQ(run.State.Plane, 18);
  EXPECT_EQ(run.Words.W[GW_I], 5000);
  EXPECT_EQ(run.Words.W[GW_K], 4000);
  EXPECT_EQ(run.State.Ijk[0], 5000);
  EXPECT_EQ(run.State.Ijk[2], 4000);
}

TEST(GLineWords, SpansColourTheWords) {
  const TGLineRun run = ParseLines({"N10 G1 X1 Y2 F100 G12 T1 M3 S5"});
  ASSERT_EQ(run.Code, 0);
  // A blank counts towards the word after it, and neighbours of one kind share a span: " X1 Y2" is
  // one value span of 6 and " G12 T1" one unsupported span of 7. The lengths add up to the 30
  // characters of the line.
  const TGSpan expect[] = {{GSPAN_NOTE, 3},        {GSPAN_CODE, 3}, {GSPAN_VALUE, 6},
                           {GSPAN_CODE, 5},        {GSPAN_UNSUPPORTED, 7},
                           {GSPAN_CODE, 6},        {0, 0},          {0, 0}};
  for (int i = 0; i < G_SPANS_PER_LINE; ++i) {
    EXPECT_EQ(run.Spans[i].Kind, expect[i].Kind) << i;
    EXPECT_EQ(run.Spans[i].Len, expect[i].Len) << i;
  }
  // Words past the eighth span are not recorded.
  const TGLineRun full = ParseLines({"N1 G1 X1 F1 N2 M3 Y1 S1 N3 Z2"});
  ASSERT_EQ(full.Code, 0);
  // The eighth span is " S1", 3 characters long; N3 and Z2 after it neither lengthen nor replace
  // it, and the line still parses without an error.
  EXPECT_EQ(full.Spans[7].Kind, GSPAN_CODE);
  EXPECT_EQ(full.Spans[7].Len, 3);
}

}  // namespace
