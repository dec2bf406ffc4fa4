/*
 * Pins down, character for character, the coordinate text that FormatCoordState makes from a
 * controller state record. Each test fills a TMxState through State(), and the fixture's Format()
 * runs it against a worker record W that is made anew for the test. The worker's command and
 * options and the installed scan queries change how the same words read, so a test sets them
 * before it calls Format().
 */
#include "link/exchange/coord_text.h"

#include <gtest/gtest.h>

#include <string>

#include "link/wire/mx_codes.h"
#include "link/exchange/scan_log_queries.h"
#include "link/worker/work_thread.h"

namespace {

class TEdgeScanOn final : public IScanLogQueries {
 public:
  // Registers itself for its own scope; the destructor puts nullptr back, so no later test queries
  // a destroyed object.
  TEdgeScanOn() { SetScanLogQueries(this); }
  ~TEdgeScanOn() override { SetScanLogQueries(nullptr); }
  bool IsEdgeScanSet() override { return true; }
  TSurfScanCentres GetSurfScanCentres() override { return {}; }
};

class CoordTextTest : public ::testing::Test {
 protected:
  std::string Format(const TMxState& s) {
    // The text put in beforehand must be gone afterwards: the tests compare whole strings, so a
    // formatter that appended would fail them.
    std::string out = "left over";
    FormatCoordState(W, out, s);
    return out;
  }
  TWorkThread W;
};

TMxState State(int32_t x, int32_t y, int32_t z, int32_t w4, int32_t w5, uint32_t flags,
               uint16_t cf = 0, uint16_t err = 0) {
  TMxState s;
  s.X = x;
  s.Y = y;
  s.Z = z;
  s.W4 = w4;
  s.W5 = w5;
  s.Flags = flags;
  s.Detail = cf;
  s.Err = err;
  return s;
}

}  // namespace

TEST_F(CoordTextTest, AllWordsInTheirPlaces) {
  EXPECT_EQ(Format(State(100, -200, 300, 4, 5, 0, 0xFFFF, 254)),
            ", Coord{r (x y z ) x=100, y=-200, z=300, r=4, m=5, cf=65535, err=254} ");
  EXPECT_EQ(Format(State(0, 0, 0, 0, 0, MXS_ABS_MODE)),
            ", Coord{a (x y z ) x=0, y=0, z=0, r=0, m=0, cf=0, err=0} ");
}

// Where several bits are set for one axis, a 0 or 1 mark beats a direction sign: 0x41 gives x0,
// not x-. The order differs by axis: 0x3 gives x- while 0x30 gives z+, and z takes its 0 from the
// higher bit 0x800, x from the lower bit 0x40.
TEST_F(CoordTextTest, AxisMarksTakeTheFirstTestThatHolds) {
  struct {
    uint32_t Flags;
    const char* Marks;
  } cases[] = {
      {0x41, "(x0y z )"}, {0x81, "(x1y z )"}, {0xC0, "(x0y z )"},  {0x1, "(x-y z )"},
      {0x2, "(x+y z )"},  {0x3, "(x-y z )"},  {0x104, "(x y0z )"}, {0x200, "(x y1z )"},
      {0x4, "(x y-z )"},  {0x8, "(x y+z )"},  {0x810, "(x y z0)"}, {0x400, "(x y z1)"},
      {0x30, "(x y z+)"}, {0x10, "(x y z-)"}, {0x20, "(x y z+)"},  {0xC00, "(x y z0)"},
      {0x2A, "(x+y+z+)"}, {0x15, "(x-y-z-)"},
  };
  for (const auto& c : cases) {
    const std::string text = Format(State(0, 0, 0, 0, 0, c.Flags));
    EXPECT_NE(text.find(c.Marks), std::string::npos) << std::hex << c.Flags << ": " << text;
  }
}

// The top three bits of Flags follow m after a slash: 0xA0000000 >> 29 is 5, hence m=5/5.
// Engraving with the same flags shows no suffix.
TEST_F(CoordTextTest, VectorWorkShowsTheFlagsTopBits) {
  W.Command.MCmd = MCMD_VECTOR;
  EXPECT_EQ(Format(State(1, 2, 3, 4, 5, 0xA0000000u)),
            ", Coord{r (x y z ) x=1, y=2, z=3, r=4, m=5/5, cf=0, err=0} ");
  W.Command.MCmd = MCMD_ENGRAVE;
  EXPECT_EQ(Format(State(1, 2, 3, 4, 5, 0xA0000000u)),
            ", Coord{r (x y z ) x=1, y=2, z=3, r=4, m=5, cf=0, err=0} ");
}

TEST_F(CoordTextTest, AnEdgeScanSplitsTheZWord) {
  TEdgeScanOn edgeScan;
  const int32_t z = static_cast<int32_t>(0xFFFE0000u | 0xFFF6u);  // rc -2, z -10
  EXPECT_EQ(Format(State(1, 2, z, 4, 5, 0)),
            ", Coord{r (x y z ) x=1, y=2, z=-10, r=4, m=5, rc=-2, cf=0, err=0} ");
  // In vector work the flags' bits take the suffix; z stays split.
  W.Command.MCmd = MCMD_VECTOR;
  EXPECT_EQ(Format(State(1, 2, z, 4, 5, 0x20000000u)),
            ", Coord{r (x y z ) x=1, y=2, z=-10, r=4, m=5/1, cf=0, err=0} ");
}

TEST_F(CoordTextTest, TheFourthValueIsTheSpindleLoadOnlyInMillingWithALoadReportingInverter) {
  struct {
    int Mode;
    int SpndCtl;
    uint16_t LoadWord;
    char Label;
  } cases[] = {{MD_MILL, 1, 1, 'a'},
               {MD_MILL, 0, 1, 'r'},
               {MD_MILL, 1, 0, 'r'},
               {MD_ENGRAVE, 1, 1, 'r'},
               {MD_SURF, 1, 1, 'r'}};
  for (const auto& c : cases) {
    W.Opt.Mode = c.Mode;
    W.Opt.IsSpndCtl = c.SpndCtl;
    W.Opt.InvModel.Word(INV_SPINDLE_LOAD_WORD) = c.LoadWord;
    const std::string text = Format(State(0, 0, 0, 77, 0, 0));
    EXPECT_NE(text.find(std::string(", ") + c.Label + "=77,"), std::string::npos)
        << c.Mode << c.SpndCtl << c.LoadWord << ": " << text;
  }
}
