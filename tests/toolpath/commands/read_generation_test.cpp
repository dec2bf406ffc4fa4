/*
 * Runs small G-code programs from a temporary file through the global toolpath's Read, then checks
 * the command list, bounds, statistics and status text it leaves behind. The fixture's Read helper
 * writes the text, reads it back and returns copies of the commands, while the tests take bounds,
 * time and length from gToolpath itself. Options such as units are set in the shared XOptions
 * before reading, since the commands and the message are produced during the read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "toolpath/model/toolpath.h"

namespace {

// Whole programs through the reader: what the command list holds at the end, and what the
// operator is told.
class TpGenRead : public ::testing::Test {
 protected:
  // gToolpath is global, so it is reset before each test as well as after: state left by an
  // earlier suite must not leak in, nor this test's program out.
  void SetUp() override { gToolpath.Reset(true, false); }
  void TearDown() override { gToolpath.Reset(true, false); }

  // Reads the program; the commands of the list, empty when the read failed.
  std::vector<TVecCmd> Read(const std::string& text) {
    const std::string path = Home.File("prog.tap");
    // Binary mode keeps each newline exactly as the test wrote it on every platform.
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    std::vector<TVecCmd> out;
    if (gToolpath.Read(std::fopen(path.c_str(), "rb"), path, false, false, 0, -1) != 0) return out;
    for (int i = 0; i < gToolpath.CmdCount(); ++i) out.push_back(*gToolpath.GetCmd(i));
    return out;
  }

  TOptionsGuard Options;
  TTempHome Home;
};

struct TEndCase {
  const char* Program;
  std::vector<int> TailCodes;  // codes of the last specials, in order
};

class TpGenReadEnd : public TpGenRead, public ::testing::WithParamInterface<TEndCase> {};

// Lines the expected codes up with the end of the list, so a move among the last commands fails.
// The size check must come first, as the unsigned subtraction below it would wrap on a shorter
// list, including the empty one of a failed read.
TEST_P(TpGenReadEnd, ProgramEndGetsRewindUnlessItStopped) {
  const TEndCase& c = GetParam();
  const std::vector<TVecCmd> cmds = Read(c.Program);
  ASSERT_GE(cmds.size(), c.TailCodes.size());
  const size_t first = cmds.size() - c.TailCodes.size();
  for (size_t i = 0; i < c.TailCodes.size(); ++i) {
    ASSERT_TRUE(cmds[first + i].IsSpecial()) << i;
    EXPECT_EQ(cmds[first + i].Code(), c.TailCodes[i]) << i;
  }
  // Exactly one rewind or stop before the end marker.
  if (first > 0) {
    const TVecCmd& before = cmds[first - 1];
    EXPECT_FALSE(before.IsSpecial() && before.Code() == VCMD_M30);
  }
}

// A program that ends in motion gets an M30 added, while one ending in M30, M2 or M0 keeps its own
// code alone. X0.0001 is 0.1 micrometres, too short for a step, so that line leaves only a marker
// ahead of the M30, as does the note.
INSTANTIATE_TEST_SUITE_P(
    Endings, TpGenReadEnd,
    ::testing::Values(TEndCase{"G0 X10\nG1 X20\nG0 X0\n", {VCMD_M30, VCMD_LINE}},
                      TEndCase{"G0 X10\nM30\n", {VCMD_M30, VCMD_LINE}},
                      TEndCase{"G0 X10\nM2\n", {VCMD_M2, VCMD_LINE}},
                      TEndCase{"G0 X10\nM0\n", {VCMD_M0, VCMD_LINE}},
                      TEndCase{"G1 X0.0001\n", {VCMD_LINE, VCMD_M30, VCMD_LINE}},
                      TEndCase{"(only a note)\n", {VCMD_LINE, VCMD_M30, VCMD_LINE}}));

TEST_F(TpGenRead, AcceptanceCases) {
  XOptions.MillSpindleAccelTimeMs = 3000;
  const std::vector<TVecCmd> cmds = Read("M3 S70000\nG4 P200\nG4\nG1 X500 F600\n");
  std::vector<TVecCmd> specials, moves;
  for (const TVecCmd& c : cmds) (c.IsSpecial() ? specials : moves).push_back(c);
  // The checks in the loop run only on commands that match, so these flags are what makes a
  // missing command fail.
  bool spindle = false, dwell = false, dwellNone = false;
  for (const TVecCmd& c : specials) {
    if (c.Code() == VCMD_SPINDLE_CW) {
      spindle = true;
      EXPECT_EQ(c.Param(), 6);
      EXPECT_EQ(c.Value(), 65000);
      EXPECT_EQ(c.LineIndex(), 0);
    }
    if (c.Code() == VCMD_DWELL && c.LineIndex() == 1) {
      dwell = true;
      EXPECT_EQ(c.Param(), 1);
    }
    if (c.Code() == VCMD_DWELL && c.LineIndex() == 2) {
      dwellNone = true;
      EXPECT_EQ(c.Param(), 255);
    }
  }
  EXPECT_TRUE(spindle);
  EXPECT_TRUE(dwell);
  EXPECT_TRUE(dwellNone);
  // 500 mm at 12.5 micrometres a step: 40000 steps in two commands.
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].Dx, 20000);
  EXPECT_EQ(moves[1].Dx, 20000);
  // X is where the piece starts, in micrometres: 20000 steps of 12.5 are 250000.
  EXPECT_EQ(moves[1].X, 250000);
}

TEST_F(TpGenRead, EveryLineOwnsACommandAndBoundsAreMicrometres) {
  const std::vector<TVecCmd> cmds =
      Read("%\n(header)\nG0 X-10 Y5 Z2\n\nG1 Z-1 F300\nG2 X10 Y5 I10 J0\nG5 X20 Y5 I2 J2 P-2 Q2\n"
           "G1 X0.0001\nM5\n");
  ASSERT_FALSE(cmds.empty());
  // Line indexes may repeat or rise by one, so a line without a command would show as a gap. The
  // text has nine lines, blank one included, hence 8 at the end.
  int line = 0;
  for (const TVecCmd& c : cmds) {
    ASSERT_GE(c.LineIndex(), line);
    ASSERT_LE(c.LineIndex(), line + 1);
    line = c.LineIndex();
  }
  EXPECT_EQ(line, 8);
  EXPECT_EQ(gToolpath.Min[0], -10000);
  EXPECT_EQ(gToolpath.Max[0], 20000);
  EXPECT_EQ(gToolpath.Min[2], -1000);
  EXPECT_EQ(gToolpath.Max[2], 2000);
  EXPECT_EQ(gToolpath.ZMinCopy, -1000);
  EXPECT_GT(gToolpath.TimeMs, 0);
  // The G2 half circle of radius 10 is about 31.4 mm by itself.
  EXPECT_GT(gToolpath.LengthMm, 30);
  EXPECT_EQ(gToolpath.NArcs, 1);
  EXPECT_EQ(gToolpath.NSplines, 1);
}

class TpGenReadStatus : public TpGenRead, public ::testing::WithParamInterface<int> {};

TEST_P(TpGenReadStatus, StatusBarTellsWhatWasLoaded) {
  TScriptedUi ui;
  XOptions.IsInches = GetParam();
  ASSERT_FALSE(Read("G1 X100 F6000\nG1 X0\n").empty());
  const TToolpath& t = gToolpath;
  EXPECT_NEAR(t.LengthMm, 200, 1e-6);
  // Whole seconds, the rest cut off: 3725900 ms gives 3725, shown as 01:02:05.
  const int64_t s = t.TimeMs / 1000;
  char want[200];
  if (GetParam()) {
    // The length stays in millimetres inside the toolpath and is divided only for display: 200 /
    // 25.4 prints as 7.8740.
    std::snprintf(want, sizeof want,
                  "Toolpath is opened. Lines: %d, Vectors: %d, Time: %02d:%02d:%02d, Length: %.04lf \".",
                  2, t.CmdCount(), static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60), t.LengthMm / 25.4);
  } else {
    std::snprintf(want, sizeof want,
                  "Toolpath loaded. Lines: %d, Vectors: %d, Time: %02d:%02d:%02d, Length: %.03lf mm.",
                  2, t.CmdCount(), static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60), t.LengthMm);
  }
  EXPECT_EQ(ui.StatusText(), want);
}

INSTANTIATE_TEST_SUITE_P(Units, TpGenReadStatus, ::testing::Values(0, 1));

}  // namespace
