/*
 * Drives the view camera through presets, zoom, wheel, mouse drags, projection and reset over a
 * scene whose data can be switched off. Animated changes only set up a turn, and the camera moves
 * when StepTurn is given the elapsed time. Wheel steps and drags change the camera at once. Return
 * values tell whether something was started or changed, except for StepTurn, which returns true
 * when the turn is over.
 */
#include "views/gl/view_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "views/gl/camera_presets.h"

namespace {

class TCamTestScene final : public IScene3D {
 public:
  bool Data = true;
  TSceneBox Box{{100.0, 60.0, 20.0}, {0.0, 0.0, -20.0}};
  bool HasData() const override { return Data; }
  TSceneBox GetSceneBox() const override { return Data ? Box : TSceneBox{}; }
};

// A camera of a 400 x 300 pane over the scene.
struct TCamFixture {
  // Declared before Cam, which takes its address: members are built in order and destroyed in
  // reverse, so the scene outlives the camera.
  TCamTestScene Scene;
  TViewCamera Cam{&Scene};
  TCamFixture() { Cam.SetClientSize(400, 300); }
};

TEST(ViewCameraPreset, TurnsOverSixHundredMsToTheFittedTarget) {
  TCamFixture f;
  ASSERT_TRUE(f.Cam.SetPresetView(PRESET_TOP, true));
  ASSERT_TRUE(f.Cam.TurnPending());
  EXPECT_EQ(f.Cam.Preset(), PRESET_TOP);
  EXPECT_NEAR(f.Cam.Turn().Target().Distance, PresetFitDistance(PRESET_TOP, f.Scene.Box, 400, 300), 1e-12);
  // Halfway in time the camera is halfway; from 600 ms on it is the target.
  const TCamera3D start = f.Cam.Camera();
  // False means the turn is still running, not that nothing moved: 300 of 600 ms puts the distance
  // midway.
  EXPECT_FALSE(f.Cam.StepTurn(300));
  EXPECT_NEAR(f.Cam.Camera().Distance, (start.Distance + f.Cam.Turn().Target().Distance) / 2, 1e-9);
  EXPECT_TRUE(f.Cam.StepTurn(PRESET_TURN_MS));
  EXPECT_FALSE(f.Cam.TurnPending());
  EXPECT_TRUE(CamEqual(f.Cam.Camera(), f.Cam.Turn().Target()));
  EXPECT_EQ(GetPresetViewType(f.Cam.Camera()), PRESET_TOP);
  // Already there: no second turn.
  EXPECT_FALSE(f.Cam.SetPresetView(PRESET_TOP, true));
  EXPECT_FALSE(f.Cam.TurnPending());
}

TEST(ViewCameraPreset, NothingWithoutDataAndAtOnceWithoutAnimation) {
  TCamFixture f;
  // The camera reads the scene through its pointer, so the switch takes effect without telling the
  // camera.
  f.Scene.Data = false;
  const TCamera3D before = f.Cam.Camera();
  EXPECT_FALSE(f.Cam.SetPresetView(4, true));
  EXPECT_TRUE(CamEqual(before, f.Cam.Camera()));
  f.Scene.Data = true;
  EXPECT_TRUE(f.Cam.SetPresetView(4, false));
  EXPECT_FALSE(f.Cam.TurnPending());
  EXPECT_EQ(GetPresetViewType(f.Cam.Camera()), 4);
  EXPECT_TRUE(f.Cam.SetPresetView(PRESET_OBLIQUE, false));
  // The oblique view is set, yet Preset() reports none, just as RecognisedPreset does.
  EXPECT_EQ(f.Cam.Preset(), -1);
}

TEST(ViewCameraZoom, TenthOfTheDistanceIn130MsAndNoTurnAtTheLimits) {
  TCamFixture f;
  ASSERT_TRUE(f.Cam.Zoom(false));
  EXPECT_EQ(f.Cam.Turn().DurationMs(), ZOOM_TURN_MS);
  // The default distance of 300 less a tenth.
  EXPECT_DOUBLE_EQ(f.Cam.Turn().Target().Distance, 270.0);
  TCamera3D c = f.Cam.Camera();
  c.Distance = CAMERA_MIN_DISTANCE;
  f.Cam.SetCamera(c);
  // Ends the turn left from the first zoom; otherwise TurnPending below would still report that
  // one.
  f.Cam.Turn().Stop();
  EXPECT_FALSE(f.Cam.Zoom(false));
  EXPECT_FALSE(f.Cam.TurnPending());
  c.Distance = CAMERA_MAX_DISTANCE;
  f.Cam.SetCamera(c);
  EXPECT_FALSE(f.Cam.Zoom(true));
  // At the far limit only zooming out is refused; coming nearer still starts a turn.
  EXPECT_TRUE(f.Cam.Zoom(false));
}

TEST(ViewCameraWheel, StopsAtOneAndFiveThousand) {
  TCamFixture f;
  EXPECT_TRUE(f.Cam.Wheel(120));
  // One notch of 120 takes 45 off: 300 becomes 255.
  EXPECT_DOUBLE_EQ(f.Cam.Camera().Distance, 300.0 - 120 * 300.0 / 800);
  // Far more notches than needed, so the distance ends exactly on the limit, and a further notch
  // reports no change.
  for (int i = 0; i < 200; ++i) f.Cam.Wheel(120);
  EXPECT_EQ(f.Cam.Camera().Distance, CAMERA_MIN_DISTANCE);
  EXPECT_FALSE(f.Cam.Wheel(120));
  for (int i = 0; i < 200; ++i) f.Cam.Wheel(-120);
  EXPECT_EQ(f.Cam.Camera().Distance, CAMERA_MAX_DISTANCE);
  EXPECT_FALSE(f.Cam.Wheel(-120));
}

// A drag round the pane's rim turns about the line of sight; near a pole the turn is refused.
TEST(ViewCameraTrackball, TurnPastThePoleIsIgnored) {
  struct TCase {
    double StartDegrees;
    bool Taken;
  };
  for (const TCase& c : {TCase{80.0, true}, TCase{87.0, false}}) {
    TCamFixture f;
    f.Cam.SetClientSize(101, 101);
    TCamera3D cam = f.Cam.Camera();
    cam.Quat = QuatFromAngles(0, 0, c.StartDegrees * std::numbers::pi / 180);
    f.Cam.SetCamera(cam);
    // The press lies 150 pixels right of the centre (50, 50), outside the pane. Moving up 8 pixels
    // turns by atan(8 / 150) = 3.05 degrees: from 80 to 83.05, which is taken, but from 87 to
    // 90.05, which is refused.
    ASSERT_EQ(f.Cam.Press(true, false, false, false, 200, 50), MOUSE_ROTATE);
    EXPECT_EQ(f.Cam.Move(200, 42), c.Taken) << c.StartDegrees;
    const TQuat q = f.Cam.Camera().Quat;
    if (c.Taken) {
      EXPECT_NEAR(2 * std::atan2(q[2], q[3]) * 180 / std::numbers::pi, c.StartDegrees + 3.05, 0.01);
      EXPECT_EQ(f.Cam.Preset(), -1);
    } else {
      // Compared exactly: a refused turn must leave the orientation untouched, not merely close.
      EXPECT_EQ(q, cam.Quat);
    }
  }
}

TEST(ViewCameraMouse, ButtonsAndCtrlChooseTheDrag) {
  TCamFixture f;
  EXPECT_EQ(f.Cam.Press(true, false, false, false, 10, 10), MOUSE_ROTATE);
  EXPECT_EQ(f.Cam.Press(true, false, false, true, 10, 10), MOUSE_NONE);
  EXPECT_EQ(f.Cam.Press(true, false, true, false, 10, 10), MOUSE_PAN);
  EXPECT_EQ(f.Cam.Press(false, false, false, false, 10, 10), MOUSE_ZOOM);
  EXPECT_EQ(f.Cam.Press(false, true, false, false, 10, 10), MOUSE_PAN);
  // The left button let go while the right is held: the zoom drag goes on.
  EXPECT_EQ(f.Cam.Release(true, true, false), MOUSE_ZOOM);
  EXPECT_EQ(f.Cam.Release(false, false, false), MOUSE_NONE);
  f.Scene.Data = false;
  // Without data no drag starts, whatever the button.
  EXPECT_EQ(f.Cam.Press(true, false, false, false, 10, 10), MOUSE_NONE);
}

TEST(ViewCameraMouse, ZoomDragKeepsItsFirstDirection) {
  TCamFixture f;
  f.Cam.Press(false, false, false, false, 100, 100);
  EXPECT_TRUE(f.Cam.Move(100, 110));  // vertical: 10 pixels farther
  EXPECT_DOUBLE_EQ(f.Cam.Camera().Distance, 310.0);
  EXPECT_FALSE(f.Cam.Move(130, 110));  // sideways moves do nothing now
  EXPECT_DOUBLE_EQ(f.Cam.Camera().Distance, 310.0);
}

TEST(ViewCameraMouse, PanFollowsThePointUnderTheCursor) {
  TCamFixture f;
  f.Cam.Press(true, false, true, false, 200, 150);
  // Both points are mapped before the move, while the camera is still as it was at the press. The
  // camera shifts by their difference reversed, so the scene goes with the cursor.
  const std::array<double, 2> a = f.Cam.ScreenToScene(200, 150), b = f.Cam.ScreenToScene(240, 130);
  EXPECT_TRUE(f.Cam.Move(240, 130));
  EXPECT_NEAR(f.Cam.Camera().A, -(b[0] - a[0]), 1e-12);
  EXPECT_NEAR(f.Cam.Camera().B, -(b[1] - a[1]), 1e-12);
  EXPECT_LT(f.Cam.Camera().A, 0.0);
  EXPECT_LT(f.Cam.Camera().B, 0.0);
}

TEST(ViewCameraProjection, HalvesFollowTheNarrowerSideAndPlanesTheScene) {
  TCamFixture f;
  // Half the extent seen at distance 300 with a 30 degree opening, about 80.4. The narrower side
  // gets it and the other is scaled by the pane's proportion: 400 / 300 of it is about 107.2.
  const double c = 300.0 * std::tan(std::numbers::pi / 12);
  TProjection p = f.Cam.Projection();
  EXPECT_NEAR(p.HalfHeight, c, 1e-12);
  EXPECT_NEAR(p.HalfWidth, 400.0 * c / 300, 1e-12);
  // Half the box diagonal with 4 percent to spare, about 61.5, which puts the planes at about
  // 238.5 and 361.5.
  const double radius = std::sqrt(100.0 * 100 + 60 * 60 + 20 * 20) / 2 * 1.04;
  EXPECT_NEAR(p.Near, 300.0 - radius, 1e-9);
  EXPECT_NEAR(p.Far, 300.0 + radius, 1e-9);
  f.Cam.SetClientSize(200, 300);
  p = f.Cam.Projection();
  EXPECT_NEAR(p.HalfWidth, c, 1e-12);
  EXPECT_NEAR(p.HalfHeight, 300.0 * c / 200, 1e-12);
  f.Scene.Data = false;
  p = f.Cam.Projection();
  // With no scene to enclose, the planes are fixed values.
  EXPECT_EQ(p.Near, 250.0);
  EXPECT_EQ(p.Far, 1000.0);
}

TEST(ViewCameraReset, DefaultPresetByModeOrTheCameraGiven) {
  TCamFixture f;
  f.Cam.Reset(nullptr, false);
  EXPECT_EQ(GetPresetViewType(f.Cam.Camera()), PRESET_OBLIQUE);
  EXPECT_NEAR(f.Cam.Camera().Distance, PresetFitDistance(PRESET_OBLIQUE, f.Scene.Box, 400, 300), 1e-12);
  // Half the size added to the origin on each axis; for Z that is -20 + 10 = -10.
  EXPECT_EQ(f.Cam.Centre(), (std::array<double, 3>{50.0, 30.0, -10.0}));
  f.Cam.Reset(nullptr, true);
  EXPECT_EQ(GetPresetViewType(f.Cam.Camera()), PRESET_TOP);
  f.Scene.Data = false;
  f.Cam.Reset(nullptr, false);
  EXPECT_EQ(f.Cam.Camera().Distance, CAMERA_DEFAULT_DISTANCE);
  TCamera3D given;
  given.Distance = 42;
  SetPresetViewAngles(given, 5);
  f.Cam.Reset(&given, false);
  EXPECT_TRUE(CamEqual(f.Cam.Camera(), given));
  // A given camera is taken unchanged, even its distance of 42, and its preset is recognised from
  // the orientation.
  EXPECT_EQ(f.Cam.Preset(), 5);
}

}  // namespace
