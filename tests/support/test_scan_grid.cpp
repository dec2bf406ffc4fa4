#include "support/test_scan_grid.h"

#include <gtest/gtest.h>

#include "common/frame/state_queries.h"
#include "common/math/rounding.h"
#include "common/units/step_units.h"
#include "surface/grid/scan_grid.h"
#include "trace/raster/contour_step.h"

TTestScanGrid::TTestScanGrid(int32_t leftMkm, int32_t topMkm, int cols, int rows,
                             int32_t stepMkm)
    : SavedPath(gScanGrid.Path) {
  TScanGrid& g = gScanGrid;
  g.Close(false);
  g.Path = Dir.File("imgg.kwv");
  int err = 0;
  EXPECT_EQ(g.CreateFile(cols, rows, err), 1) << err;
  g.IsEngrave = IsEngraveMode();
  g.sg_mkm = stepMkm;
  // A milling grid that is opened again counts its rows in contour cells: such a grid's step
  // is a whole number of them. Any other counts its rows in steps.
  const int32_t contour = ContourStepMkm();
  g.CellMkm = IsMillMode() && stepMkm % contour == 0 ? contour : stepMkm;
  g.StepX = RoundToInt(stepMkm * 16.0 / GetAxisStepLen(0));
  g.StepY = RoundToInt(stepMkm * 16.0 / GetAxisStepLen(1));
  g.Rect[0] = leftMkm * 16;
  g.Rect[1] = topMkm * 16;
  g.Rect[2] = (leftMkm + (cols - 1) * stepMkm) * 16;
  g.Rect[3] = (topMkm + (rows - 1) * stepMkm) * 16;
  // Scanned with the workpiece zero point at the machine's zero.
  g.WpzX = g.WpzY = 0;
  g.StartX = g.Rect[0];
  g.StartY = g.Rect[1];
  for (int r = 0; r < rows; ++r) {
    g.RowY[r] = r * (stepMkm / g.CellMkm);
    for (int c = 0; c < cols; ++c) {
      TScanPoint& p = *g.Point(c, r);
      p.State = c == 0 || c == cols - 1 ? SGP_SCAN_END : SGP_SCAN;
      p.X = c * g.StepX;
    }
  }
  g.RowFirst = 0;
  g.RowLast = rows - 1;
  Finish();
}

TTestScanGrid::~TTestScanGrid() {
  gScanGrid.Close(false);
  gScanGrid.Path = SavedPath;
}

void TTestScanGrid::Fill(const std::function<int32_t(int col, int row)>& z) {
  TScanGrid& g = gScanGrid;
  for (int r = 0; r < g.ny; ++r)
    for (int c = 0; c < g.nx; ++c) TScanGrid::StoreZ(*g.Point(c, r), z(c, r));
  Finish();
}

void TTestScanGrid::Set(int col, int row, int32_t z) {
  TScanGrid::StoreZ(*gScanGrid.Point(col, row), z);
  Finish();
}

void TTestScanGrid::Finish() {
  TScanGrid& g = gScanGrid;
  SetScanPointsStat();
  int err = 0;
  g.BuildSurfStrips(err);
  g.FillHeader();
}
