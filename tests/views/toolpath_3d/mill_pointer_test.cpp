// What the mouse reads and picks in the milling pane: the pane point taken back onto a plane of
// the scene, the read-out of a preset view over the toolpath's extent, and the move nearest to a
// Shift + right click in the top view.

#include "views/toolpath_3d/mill_pointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/vector_path_source.h"
#include "views/gl/camera_presets.h"
#include "views/gl/pane_unproject.h"
#include "views/gl/view_camera.h"

namespace {

// A box of 40 x 20 x 10 mm from (-5, 10, -8).
class TPointerBoxScene final : public IScene3D {
 public:
  bool HasData() const override { return Data; }
  TSceneBox GetSceneBox() const override {
    if (!Data) return {};
    return {{40.0, 20.0, 10.0}, {-5.0, 10.0, -8.0}};
  }
  bool Data = true;
};

// The extent of the box above, micrometres.
TMillExtent PointerBoxExtent() { return {{-5000, 10000, -8000}, {35000, 30000, 2000}}; }

// A camera on the box, 200 x 100 pixels, turned to the preset.
TViewCamera PointerCamera(const IScene3D& scene, int preset) {
  TViewCamera cam(&scene);
  cam.SetClientSize(200, 100);
  cam.SetPresetView(preset, false);
  return cam;
}

TEST(PaneUnproject, ThePanesCentreAndEdgesMeetThePlaneWhereTheCameraLooks) {
  TPointerBoxScene scene;
  const TViewCamera top = PointerCamera(scene, PRESET_TOP);
  const TProjection p = top.Projection();
  ASSERT_TRUE(p.Parallel);
  struct TCase {
    double X, Y;
    double WantX, WantY;
  };
  // The scene's centre is (15, 20): right is +X, up is +Y.
  const TCase cases[] = {
      {100, 50, 15, 20},
      {0, 50, 15 - p.HalfWidth, 20},
      {200, 0, 15 + p.HalfWidth, 20 + p.HalfHeight},
      {150, 75, 15 + p.HalfWidth / 2, 20 - p.HalfHeight / 2},
  };
  for (const TCase& c : cases) {
    const auto at = PanePointOnPlane(top, c.X, c.Y, 2, 0.0);
    ASSERT_TRUE(at) << c.X << "," << c.Y;
    EXPECT_NEAR((*at)[0], c.WantX, 1e-9) << c.X << "," << c.Y;
    EXPECT_NEAR((*at)[1], c.WantY, 1e-9) << c.X << "," << c.Y;
    EXPECT_NEAR((*at)[2], 0.0, 1e-9);
  }
  // The top view's rays run within the planes of constant X: none meets one.
  EXPECT_FALSE(PanePointOnPlane(top, 100, 50, 0, 15.0));
  EXPECT_FALSE(PanePointOnPlane(top, 100, 50, 3, 0.0));
}

TEST(MillCursorText, ThePresetViewsShowTheirTwoAxesWithinTheExtentOnly) {
  TPointerBoxScene scene;
  struct TCase {
    int Preset;
    double X, Y;
    bool Inches;
    const char* Want;
  };
  const TCase cases[] = {
      {PRESET_TOP, 100, 50, false, "X15.000 : Y20.000"},
      {PRESET_TOP, 100, 50, true, "X0.5906 : Y0.7874"},
      // Beyond the box's left edge the pane shows nothing.
      {PRESET_TOP, 0, 50, false, ""},
      // Along Y: X across, Z up, on the plane through the centre.
      {4, 100, 50, false, "X15.000 : Z-3.000"},
      // Along X: Y and Z.
      {2, 100, 50, false, "Y20.000 : Z-3.000"},
      // The oblique view is no preset for the read-out.
      {PRESET_OBLIQUE, 100, 50, false, ""},
  };
  for (const TCase& c : cases) {
    const TViewCamera cam = PointerCamera(scene, c.Preset);
    EXPECT_EQ(MillCursorText(cam, c.X, c.Y, PointerBoxExtent(), c.Inches), c.Want)
        << "preset " << c.Preset << " at " << c.X << "," << c.Y;
  }
  // A point just inside the extent reads, the next pixel out does not.
  const TViewCamera top = PointerCamera(scene, PRESET_TOP);
  const double pxPerMm = 200 / (2 * top.Projection().HalfWidth);
  const double leftEdgePx = 100 - 20 * pxPerMm;
  EXPECT_NE(MillCursorText(top, std::ceil(leftEdgePx + 1e-9), 50, PointerBoxExtent(), false), "");
  EXPECT_EQ(MillCursorText(top, std::floor(leftEdgePx - 1e-9), 50, PointerBoxExtent(), false), "");
  scene.Data = false;
  const TViewCamera empty = PointerCamera(scene, PRESET_TOP);
  EXPECT_EQ(MillCursorText(empty, 100, 50, PointerBoxExtent(), false), "");
}

TEST(MillCursorText, TheTopViewAddsTheShownScanGridsHeightWhereItHasOne) {
  TPointerBoxScene scene;
  // A grid with heights on the right half of the box only.
  const TSurfaceZAt grid = [](double xMm, double) -> std::optional<double> {
    if (xMm < 15.0) return std::nullopt;
    return -1.25;
  };
  struct TCase {
    int Preset;
    double X;
    bool Inches;
    const char* Want;
  };
  const TCase cases[] = {
      {PRESET_TOP, 100, false, "X15.000 : Y20.000 : Z-1.250"},
      {PRESET_TOP, 100, true, "X0.5906 : Y0.7874 : Z-0.0492"},
      {PRESET_TOP, 90, false, ""},
      // A side view reads Z itself: the grid adds nothing.
      {4, 100, false, "X15.000 : Z-3.000"},
  };
  for (const TCase& c : cases) {
    const TViewCamera cam = PointerCamera(scene, c.Preset);
    std::string got = MillCursorText(cam, c.X, 50, PointerBoxExtent(), c.Inches, grid);
    if (c.Want[0] == 0) {
      // Left of the grid's heights: the position alone.
      EXPECT_EQ(got.find(" : Z"), std::string::npos) << got;
      EXPECT_FALSE(got.empty());
    } else {
      EXPECT_EQ(got, c.Want) << "preset " << c.Preset << " at " << c.X;
    }
  }
}

// A square of 10 mm from the origin: a rapid along X (line 0), a feed up Y (line 1), a speed
// change (line 2), a feed back along X (line 3) and the end marker.
TVectorPathSource PickSquare() {
  TVectorPathSource s;
  s.AddMove(0, 0, 0, 0, true);
  s.AddMove(10000, 0, 0, 1, false);
  s.AddSpecial(VCMD_FEED, 2);
  s.Cmds.back().X = 10000;
  s.Cmds.back().Y = 10000;
  s.AddMove(10000, 10000, 0, 3, false);
  s.AddSpecial(VCMD_LINE, 4);
  s.Cmds.back().Y = 10000;
  return s;
}

TEST(NearestMoveCmd, TheSegmentNearestInXYWinsAndTheFirstOnATie) {
  TVectorPathSource square = PickSquare();
  struct TCase {
    double X, Y;
    int Want;
  };
  const TCase cases[] = {
      {5000, -300, 0},     // below the rapid
      {10400, 6000, 1},    // beside the feed up
      {3000, 10900, 3},    // above the feed back
      {-20000, 5000, 0},   // as far from the rapid's start as from the back feed's end
      {10000, 0, 0},       // the corner both the rapid and the feed up reach: the first
      {10000, 10000, 1},   // the corner of the feed up and the feed back: the first
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(NearestMoveCmd(square, c.X, c.Y), c.Want) << c.X << "," << c.Y;
  }
  TVectorPathSource none;
  EXPECT_EQ(NearestMoveCmd(none, 0, 0), -1);
  TVectorPathSource specials;
  specials.AddSpecial(VCMD_FEED, 0);
  specials.AddSpecial(VCMD_LINE, 1);
  EXPECT_EQ(NearestMoveCmd(specials, 0, 0), -1);
}

TEST(PickMillCmd, OnlyTheTopViewWithDataPicks) {
  TPointerBoxScene scene;
  TVectorPathSource square = PickSquare();
  const TViewCamera top = PointerCamera(scene, PRESET_TOP);
  const TProjection p = top.Projection();
  // The pixel of the point (10.4, 6) mm: beside the feed up.
  const double px = 100 + (10.4 - 15) / p.HalfWidth * 100;
  const double py = 50 - (6 - 20) / p.HalfHeight * 50;
  EXPECT_EQ(PickMillCmd(top, px, py, square), 1);
  EXPECT_EQ(PickMillCmd(PointerCamera(scene, 4), px, py, square), -1);
  EXPECT_EQ(PickMillCmd(PointerCamera(scene, PRESET_OBLIQUE), px, py, square), -1);
  scene.Data = false;
  EXPECT_EQ(PickMillCmd(PointerCamera(scene, PRESET_TOP), px, py, square), -1);
}

}  // namespace
