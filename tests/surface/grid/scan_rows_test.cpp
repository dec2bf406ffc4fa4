// One scan row with the controller: the X positions of a row's drive and the heights that come
// back for it.

#include "surface/grid/scan_rows.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "surface/grid/scan_grid_file.h"
#include "trace/frames/frame.h"

namespace {

// A row of points: outside, an end at 100, points at 200 and 300, an end at 350, outside.
std::vector<TScanPoint> RowOfPoints() {
  return {{SGP_OUTSIDE, 0, 0, SG_NO_Z},    {SGP_SCAN_END, 0, 100, SG_NO_Z},
          {SGP_SCAN, 0, 200, SG_NO_Z},      {SGP_SCAN, 0, 300, SG_NO_Z},
          {SGP_SCAN_END, 0, 350, SG_NO_Z},  {SGP_OUTSIDE, 0, 400, SG_NO_Z}};
}

// The travel is signed: the frame holds its end in x and the way there in dx, so the start is x -
// dx. A drive from 350 to 100 has x = 100 and dx = -250.
TFrame ScanDrive(int32_t from, int32_t to, int32_t row = 3) {
  TFrame f{};
  f.kind = 5;
  f.x = to;
  f.dx = to - from;
  f.line = row;
  return f;
}

struct TRowResult {
  int Ok = 0;
  int32_t Nx = 0;
  std::vector<int32_t> Xs;
};

TRowResult FillRow(const std::vector<TScanPoint>& row, const TFrame& f,
                   TScanRowGeometry g = {}, std::string* log = nullptr) {
  // One entry more than the limit, prefilled with -1, so a position never written can't pass for a
  // real 0.
  std::vector<int32_t> buf(static_cast<size_t>(g.MaxEntries) + 1, -1);
  TRowResult r;
  r.Ok = FillScanRowX(row.data(), static_cast<int32_t>(row.size()), f, g, buf.data(), r.Nx, log);
  // The sign of Nx tells the direction, negative for right to left, so the number of positions is
  // its absolute value.
  const int32_t n = r.Nx < 0 ? -r.Nx : r.Nx;
  r.Xs.assign(buf.begin(), buf.begin() + n);
  return r;
}

std::vector<int32_t> Heights(const std::vector<TScanPoint>& row) {
  std::vector<int32_t> z;
  for (const TScanPoint& p : row) z.push_back(p.Z);
  return z;
}

}  // namespace

// Both directions measure from the lower end, 100: the points at 100, 200, 300 and 350 become 0,
// 100, 200 and 250. Driving leftwards reverses their order and makes the count negative, but the
// values stay the same. The outside points give no position.
TEST(ScanRowX, PositionsCountFromTheDrivesLowerEndInTheOrderOfTravel) {
  const std::vector<TScanPoint> row = RowOfPoints();
  const TRowResult ltr = FillRow(row, ScanDrive(100, 350));
  EXPECT_EQ(ltr.Ok, 1);
  EXPECT_EQ(ltr.Nx, 4);
  EXPECT_EQ(ltr.Xs, (std::vector<int32_t>{0, 100, 200, 250}));

  const TRowResult rtl = FillRow(row, ScanDrive(350, 100));
  EXPECT_EQ(rtl.Ok, 1);
  EXPECT_EQ(rtl.Nx, -4);
  EXPECT_EQ(rtl.Xs, (std::vector<int32_t>{250, 200, 100, 0}));
}

// A tool position becomes a grid position by taking off the left edge and adding the scanner
// offset: 1060 - 1000 + 40 = 100 and 1310 - 1000 + 40 = 350.
TEST(ScanRowX, TheGridsLeftEdgeAndTheScannerOffsetPlaceTheDrive) {
  TScanRowGeometry g;
  g.LeftSteps = 1000;
  g.OfsXSteps = 40;
  // The tool drives from 1060 to 1310: the scanner, 40 steps ahead, covers 100 .. 350.
  const TRowResult r = FillRow(RowOfPoints(), ScanDrive(1060, 1310), g);
  EXPECT_EQ(r.Ok, 1);
  EXPECT_EQ(r.Xs, (std::vector<int32_t>{0, 100, 200, 250}));
}

// The limit itself is refused: a start at 119 misses the point at 100 by 19 steps, 1.9 mm, and
// passes, while 120 misses it by exactly 2 mm and fails. Even on failure the position is clamped
// to 0 and the row is filled to its four entries.
TEST(ScanRowX, ADriveShortOfAPointIsClampedUpToTwoMillimetres) {
  struct {
    int32_t Start;
    int Ok;
  } cases[] = {{115, 1}, {125, 0}, {119, 1}, {120, 0}};  // 1600 units a step: 0.1 mm
  for (const auto& c : cases) {
    std::string log;
    const TRowResult r = FillRow(RowOfPoints(), ScanDrive(c.Start, 350), {}, &log);
    EXPECT_EQ(r.Ok, c.Ok) << c.Start;
    EXPECT_EQ(r.Xs.front(), 0) << c.Start;
    EXPECT_EQ(r.Nx, 4) << c.Start;
    const std::string line = "SetScanBufX(), (bx != bx0): bx=" + std::to_string(c.Start) +
                             ", bx0=100, nx=0\n";
    EXPECT_EQ(log.substr(0, line.size()), line);
  }
}

// The last point, 350, lies 10 steps past the end at 340 and is clamped to 340 - 130 = 210. Its
// success replaces the failure left by the first point, 30 steps short.
TEST(ScanRowX, TheLastClampedPointDecides) {
  // The drive misses the first point by 3 mm and the last by 1 mm: the last clamp stands.
  const TRowResult r = FillRow(RowOfPoints(), ScanDrive(130, 340));
  EXPECT_EQ(r.Ok, 1);
  EXPECT_EQ(r.Xs, (std::vector<int32_t>{0, 70, 170, 210}));
}

// A frame of another kind fails, but a drive with a negative row succeeds with no positions. The
// limit must exceed the number of points: four points fail with a limit of 4 and pass with 5.
TEST(ScanRowX, FramesThatAreNoRowAndRowsTooLongForTheController) {
  const std::vector<TScanPoint> row = RowOfPoints();
  TFrame move = ScanDrive(100, 350);
  move.kind = 2;
  EXPECT_EQ(FillRow(row, move).Ok, 0);
  const TRowResult none = FillRow(row, ScanDrive(100, 350, -1));
  EXPECT_EQ(none.Ok, 1);
  EXPECT_EQ(none.Nx, 0);
  TScanRowGeometry small;
  small.MaxEntries = 4;
  EXPECT_EQ(FillRow(row, ScanDrive(100, 350), small).Ok, 0);
  small.MaxEntries = 5;
  EXPECT_EQ(FillRow(row, ScanDrive(100, 350), small).Ok, 1);
}

TEST(ScanRowX, TheLogListsTheRowsPositions) {
  std::string log;
  FillRow(RowOfPoints(), ScanDrive(350, 100, 7), {}, &log);
  EXPECT_EQ(log, "BufScanX[ -4], sgy= 7: x[ 0]=   250 x[ 1]=   200 x[ 2]=   100 x[ 3]=     0\n");
}

// Readings arrive in the order of travel, so with a negative count the first belongs to the
// rightmost point. Both passes must therefore leave the same heights.
TEST(ScanRowZ, HeightsLandOnTheRowsScanPointsLeftToRight) {
  const TScanZConversion touch;  // 400 units a Z step: 25 micrometres
  std::vector<TScanPoint> row = RowOfPoints();
  std::vector<int32_t> ltr = {1, 2, 3, 4};
  EXPECT_EQ(StoreScanRowZ(row.data(), 6, 0, ltr.data(), 4, touch, nullptr), 1);
  EXPECT_EQ(Heights(row), (std::vector<int32_t>{SG_NO_Z, 25, 50, 75, 100, SG_NO_Z}));

  row = RowOfPoints();
  std::vector<int32_t> rtl = {4, 3, 2, 1};
  EXPECT_EQ(StoreScanRowZ(row.data(), 6, 0, rtl.data(), -4, touch, nullptr), 1);
  EXPECT_EQ(Heights(row), (std::vector<int32_t>{SG_NO_Z, 25, 50, 75, 100, SG_NO_Z}));
}

// A missing reading still uses up its place, so 3 and 4 land on their own points instead of moving
// left. Surplus readings are dropped after the fourth point, and no readings at all count as
// success with the row untouched.
TEST(ScanRowZ, GapsAndExtraReadingsAnswerZeroAndKeepTheRest) {
  const TScanZConversion touch;
  std::vector<TScanPoint> row = RowOfPoints();
  std::vector<int32_t> gap = {1, SCAN_RAW_NONE, 3, 4};
  std::string log;
  EXPECT_EQ(StoreScanRowZ(row.data(), 6, 2, gap.data(), 4, touch, &log), 0);
  EXPECT_EQ(Heights(row), (std::vector<int32_t>{SG_NO_Z, 25, SG_NO_Z, 75, 100, SG_NO_Z}));
  EXPECT_EQ(log.substr(0, log.find('\n') + 1),
            "Error: ReadScanBufZ()=0, sgy = 2, nx = 4, nz = 4, z_noscan = 1\n");

  row = RowOfPoints();
  std::vector<int32_t> extra = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(StoreScanRowZ(row.data(), 6, 0, extra.data(), 6, touch, nullptr), 0);
  EXPECT_EQ(Heights(row), (std::vector<int32_t>{SG_NO_Z, 25, 50, 75, 100, SG_NO_Z}));

  row = RowOfPoints();
  EXPECT_EQ(StoreScanRowZ(row.data(), 6, 0, extra.data(), 0, touch, nullptr), 1);
  EXPECT_EQ(Heights(row), Heights(RowOfPoints()));
}

// The touch probe multiplies by the Z step length over 16, the laser by KLdMkm alone: -7 at 10
// gives -70 whatever the step length.
TEST(ScanRowZ, ReadingsConvertByTheirSensor) {
  struct {
    bool Laser;
    int32_t StepLenZ, KLdMkm, Raw, Mkm;
  } cases[] = {
      {false, 400, 10, 3, 75},    {false, 400, 10, -3, -75}, {false, 24, 10, 1, 2},
      {false, 24, 10, -1, -2},    {false, 8, 10, 1, 1},      {false, 8, 10, -1, -1},
      {true, 400, 10, -7, -70},   {true, 400, 3, 5, 15},
  };  // 24 units: 1.5 micrometres, half away from zero; 8 units: 0.5
  for (const auto& c : cases) {
    TScanZConversion conv;
    conv.Laser = c.Laser;
    conv.StepLenZ = c.StepLenZ;
    conv.KLdMkm = c.KLdMkm;
    EXPECT_EQ(ScanRawToMkm(c.Raw, conv), c.Mkm) << c.Raw << " " << c.StepLenZ;
  }
}

// Two readings taken leftwards, 2 then 4, are stored and logged as 4 then 2. The value after the
// slash uses the touch probe's scale, 4 * 25 = 100, although the laser height stored is 40.
TEST(ScanRowZ, TheLogShowsRawAndTouchProbeValues) {
  TScanZConversion laser;
  laser.Laser = true;
  std::vector<TScanPoint> row = RowOfPoints();
  std::vector<int32_t> z = {2, 4};
  std::string log;
  StoreScanRowZ(row.data(), 6, 1, z.data(), -2, laser, &log);
  EXPECT_EQ(row[1].Z, 40);
  EXPECT_EQ(row[2].Z, 20);
  EXPECT_NE(log.find("BufScanZ[-2], sgy=1: z[0]=4/100 z[1]=2/50\n"), std::string::npos) << log;
}
