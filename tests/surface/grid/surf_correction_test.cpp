// A milling toolpath corrected along the scanned surface: long moves split where they cross the
// mesh, each command's Z raised by the surface under it, and a command off the surface stopping
// the correction.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/math/geometry.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "support/fake_main_frame.h"
#include "support/file_contents.h"
#include "support/gcode_programs.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "support/test_scan_grid.h"
#include "surface/grid/move_split.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/surf_correction.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/model/toolpath.h"

namespace {

// A plane rising 40 µm per mm along X and 25 µm per mm along Y, on 1 mm and 2 mm grids.
int32_t SlopeZ(int c, int r) { return 2000 + 40 * c + 25 * r; }
int32_t SlopeZ2(int c, int r) { return 2000 + 80 * c + 50 * r; }

// The crossings as the mesh's rule states them: every cell of the move's bounding box tested,
// a crossing kept unless one within 1 is there already, then the thinning.
std::vector<Txyd> ReferenceCrossings(const TScanGrid& g, Txy a, Txy b) {
  std::vector<Txyd> v;
  const int32_t s = g.sg_mkm;
  auto add = [&](Txy c, Txy d) {
    Txy p;
    if (!SegIntersect(a, b, c, d, p)) return;
    const double dist = std::hypot(double(p.x) - a.x, double(p.y) - a.y);
    for (const Txyd& q : v)
      if (std::fabs(q.d - dist) <= 1) return;
    v.push_back({p.x, p.y, dist});
  };
  for (int r = 0; r < g.ny - 1; ++r)
    for (int c = 0; c < g.nx - 1; ++c) {
      const int32_t l = c * s, t = r * s, rr = l + s, bb = t + s;
      if (rr < std::min(a.x, b.x) || l > std::max(a.x, b.x) || bb < std::min(a.y, b.y) ||
          t > std::max(a.y, b.y))
        continue;
      add({l, t}, {rr, t});
      add({rr, t}, {rr, bb});
      add({l, bb}, {rr, bb});
      add({l, t}, {l, bb});
      add({l, t}, {rr, bb});
    }
  std::sort(v.begin(), v.end(), [](const Txyd& p, const Txyd& q) { return p.d < q.d; });
  const double len = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
  v.insert(v.begin(), Txyd{a.x, a.y, 0});
  v.push_back({b.x, b.y, len});
  for (size_t i = 1; i < v.size();) {
    if (v[i].d - v[i - 1].d > 1000) {
      ++i;
    } else if (i + 1 == v.size()) {
      if (i == 1) break;  // the start stays
      v.erase(v.begin() + static_cast<long>(i) - 1);
      --i;
    } else {
      v.erase(v.begin() + static_cast<long>(i));
    }
  }
  return v;
}

class SurfCorrectionTest : public ::testing::Test {
 protected:
  void SetUp() override { XOptions.Mode = MD_MILL; }
  void TearDown() override {
    gScanGrid.Close(false);
    gToolpath.Reset(true, false);
  }
  int Read(const std::string& program) {
    const std::string path = Home.File("part.tap");
    EXPECT_TRUE(WriteText(path, program));
    return gToolpath.Read(OpenGCodeSource(path), path, false, false, 0, -1);
  }
  std::vector<TVecCmd> Corrected() {
    std::vector<TVecCmd> out;
    for (int i = 0; i < gToolpath.SurfCmds.Count(); ++i) out.push_back(*gToolpath.SurfCmds.GetItem(i));
    return out;
  }
  static std::vector<double> Distances(const std::vector<Txyd>& v) {
    std::vector<double> d;
    for (const Txyd& p : v) d.push_back(std::round(p.d));
    return d;
  }

  TOptionsGuard Options;
  TTempHome Home;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
};

TEST_F(SurfCorrectionTest, LongMovesSplitAtCellEdgesAndDiagonals) {
  TTestScanGrid grid(0, 0, 21, 11, 1000);
  grid.Fill(SlopeZ);
  TScanGrid& g = gScanGrid;
  const struct {
    const char* What;
    Txy A, B;
    std::vector<double> D;
  } cases[] = {
      {"exactly 1000 along an edge", {0, 0}, {1000, 0}, {0, 1000}},
      {"1004 inside one cell, crossing nothing", {250, 50}, {950, 770}, {0, 1004}},
      {"across five cells: edges and diagonals 500 apart, every third kept",
       {0, 500}, {5000, 500}, {0, 1500, 3000, 5000}},
      {"the last crossing too near the end goes", {0, 500}, {3700, 500}, {0, 1500, 3700}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    FindMoveCrossings(g, c.A, c.B);
    EXPECT_EQ(Distances(g.Cross), c.D);
    EXPECT_EQ(Distances(ReferenceCrossings(g, c.A, c.B)), c.D);
  }
}

TEST_F(SurfCorrectionTest, CrossingsAreThoseOfEveryCellInTheBoundingBox) {
  TTestScanGrid grid(0, 0, 31, 31, 1000);
  grid.Fill(SlopeZ);
  TLcg rnd(57);
  for (int i = 0; i < 300; ++i) {
    const Txy a{rnd.Range(-500, 30500), rnd.Range(-500, 30500)};
    const Txy b{rnd.Range(-500, 30500), rnd.Range(-500, 30500)};
    FindMoveCrossings(gScanGrid, a, b);
    const std::vector<Txyd> want = ReferenceCrossings(gScanGrid, a, b);
    ASSERT_EQ(gScanGrid.Cross.size(), want.size()) << a.x << "," << a.y << " " << b.x << "," << b.y;
    // Where several crossings meet within 1 (a move through a grid corner) either may stand.
    for (size_t k = 0; k < want.size(); ++k) {
      EXPECT_NEAR(gScanGrid.Cross[k].x, want[k].x, 1);
      EXPECT_NEAR(gScanGrid.Cross[k].y, want[k].y, 1);
    }
  }
}

TEST_F(SurfCorrectionTest, TheCorrectedToolpathFollowsTheSurface) {
  // A rectangle at Z -1 and a long diagonal across it, and a grid laid over its bounds.
  ASSERT_EQ(Read("G0 X0 Y0\nG1 Z-1 F600\nG1 X20\nY10\nX0\nY0\nX20 Y10\nG0 Z5\n"), 0);
  {
    TTestScanGrid grid(0, 0, 11, 6, 2000);
    grid.Fill(SlopeZ2);
    ASSERT_TRUE(WriteText(Home.File("imgg122a1.kwv"), ReadText(gScanGrid.Path)));
  }
  gScanGrid.Path = Home.File("imgg122a1.kwv");
  ASSERT_EQ(OpenSgFile(0, 0), 1);
  EXPECT_TRUE(Ui.Shown().empty());
  ASSERT_FALSE(gToolpath.IsPrimaryListActive());
  const std::vector<TVecCmd> cmds = Corrected();
  ASSERT_GT(cmds.size(), static_cast<size_t>(gToolpath.Cmds.Count()));
  EXPECT_GT(gScanGrid.NAddedPoints, static_cast<int>(cmds.size()) - gToolpath.Cmds.Count());
  const int zStep = GetAxisStepLen(2);
  const int32_t zbase = SlopeZ(0, 0);
  int64_t x = 0, y = 0;
  int32_t surf = 0;
  for (const TVecCmd& c : cmds) {
    if (c.IsSpecial()) continue;
    EXPECT_LE(std::hypot(c.Dx * gToolpath.Step[0] / 16.0, c.Dy * gToolpath.Step[1] / 16.0),
              20001) << "no piece longer than its move";
    x += c.Dx;
    y += c.Dy;
    surf += c.ZCorr;
    const double xMkm = x * GetAxisStepLen(0) / 16.0, yMkm = StepsToMm(static_cast<int>(y), 1) * 1000;
    const double plane = 2000 + 40 * xMkm / 1000 + 25 * yMkm / 1000;
    EXPECT_NEAR(surf * zStep / 16.0, plane - zbase, zStep / 16.0) << "at " << xMkm << ", " << yMkm;
  }
  // The long diagonal (line 6) was split; its pieces keep its line.
  const auto diagonal = std::count_if(cmds.begin(), cmds.end(), [](const TVecCmd& c) {
    return !c.IsSpecial() && c.LineIndex() == 6 && c.Dx != 0;
  });
  EXPECT_GE(diagonal, 10);
}

TEST_F(SurfCorrectionTest, ACommandOffTheSurfaceStopsTheCorrection) {
  ASSERT_EQ(Read("G0 X0 Y0\nG1 Z-1 F600\nG1 X20\nY10\nX0\nY0\n"), 0);
  // A grid over the left half only.
  TTestScanGrid grid(0, 0, 11, 11, 1000);
  grid.Fill(SlopeZ);
  Ui.Answer(IDOK);
  EXPECT_EQ(ApplyScanSurfToPath(-1, 0, 0, 1), 0);
  EXPECT_TRUE(gToolpath.IsPrimaryListActive()) << "the toolpath as read stays in use";
  EXPECT_EQ(gScanGrid.IsSurfApplied, 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text.rfind("Can't find surface z (height).", 0), 0u);
  EXPECT_EQ(Ui.StatusText(), "Ready");
}

TEST_F(SurfCorrectionTest, AVectorLayersPathFollowsTheSurfaceWhereTheLayerLies) {
  XOptions.Mode = MD_ENGRAVE;
  TLayers* saved = gLayers;
  auto layers = std::make_unique<TLayers>();
  gLayers = layers.get();
  TLayer& l = layers->GetLyr(0);
  l.Slot = 0;
  l.Flags = LF_USED | LF_VECTOR | LF_VISIBLE;
  l.X = 2000 * 16;  // the drawing's origin at (2 mm, 3 mm) of the workpiece, Y upwards
  l.Y = 3000 * 16;
  layers->Count = 1;
  layers->CurSlot = 0;
  const std::string path = Home.File("layer.tap");
  ASSERT_TRUE(WriteText(path, "G0 X0 Y0\nG1 Z-0.1 F600\nG1 X5 Y-2\nX1 Y-1\nX8 Y-3.5\nG0 Z1\n"));
  ASSERT_EQ(gToolpath.Read(OpenGCodeSource(path), path, false, false, 0, 0), 0);
  // 1 mm apart over 10 x 5 mm from (1 mm, 2 mm): 2 µm up per mm along X, 1 down along Y.
  TTestScanGrid grid(1000, 2000, 11, 6, 1000);
  grid.Fill([](int c, int r) { return 500 + 2 * c - r; });
  ASSERT_EQ(ApplyScanSurfToPath(0, 0, 0, 0), 1);
  const int zStep = GetAxisStepLen(2);
  const double zbase = 501;  // under the drawing's origin
  int64_t x = 0, y = 0;
  int32_t surf = 0;
  int moves = 0;
  for (const TVecCmd& c : Corrected()) {
    if (c.IsSpecial()) continue;
    x += c.Dx;
    y += c.Dy;
    surf += c.ZCorr;
    const double xMkm = 2000 + x * GetAxisStepLen(0) / 16.0;
    const double yMkm = 3000 - StepsToMm(static_cast<int>(y), 1) * 1000;
    const double plane = 500 + 2 * (xMkm - 1000) / 1000 - (yMkm - 2000) / 1000;
    EXPECT_NEAR(surf * zStep / 16.0, plane - zbase, zStep / 16.0) << "at " << xMkm << ", " << yMkm;
    ++moves;
  }
  EXPECT_GT(moves, 3) << "the long cuts were split";
  gToolpath.Reset(true, false);
  gLayers = saved;
}

}  // namespace
