/*
 * Checks what is painted over a contour scan, from the scan record E, the view mapping M, the
 * scroll and the client size. Points go from scan steps to work units to client pixels, and the
 * overlay collects the joined line, crosses, circle, marker, field and label. Making an overlay
 * also writes to the record: it updates the in-view flags of the points and, while a command runs,
 * the previous head position. A second call on the same record can therefore give a different
 * result.
 */
#include "views/render/escan_overlay.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "trace/escan/escan_record.h"
#include "views/mapping/view_mapping.h"

namespace {

// Scan steps of 100 work units on both axes and 0.01 pixels per work unit: one scan step is one
// pixel, the field's edge at client pixel 10 before any scroll.
class EScanOverlayTest : public ::testing::Test {
 protected:
  // InitEScan has to run before any point is added, because Add writes into Points by index and
  // does not grow it.
  EScanOverlayTest() {
    TOptions o;
    InitEScan(E, 1600, 1600, o);
    M.Left = M.Top = 10;
    M.Scale = 0.01;
  }
  // Appends a point and counts it as taken in. A test that wants points still waiting lowers
  // NArCirc after its last Add.
  void Add(Txy pt, int32_t flags = 0, int rc = 20) {
    TEScanPt& p = E.Points[static_cast<size_t>(E.NPoints++)];
    p.pt = pt;
    p.ptc = pt;
    p.rc = rc;
    p.flags = flags;
    E.NArCirc = E.NPoints;
  }
  TEScanOverlay Make(bool commandRuns = false) {
    return MakeEScanOverlay(E, M, Scroll, Client, commandRuns);
  }
  TEScan E;
  TViewMapping M;
  TViewPoint Scroll;
  TViewPoint Client{200, 100};
};

TEST_F(EScanOverlayTest, ScanStepsMapThroughTheStepLengthTheMappingAndTheScroll) {
  // The expected pixels below hold only for 100 work units a scan step.
  ASSERT_EQ(E.ScanStepX, 100);
  struct Case {
    double scale;
    int32_t org;
    TViewPoint scroll;
    Txy pt;
    TViewPoint expected;
  } cases[] = {
      {0.01, 0, {0, 0}, {0, 0}, {10, 10}},
      {0.01, 0, {0, 0}, {35, -7}, {45, 3}},
      {0.01, 0, {5, 20}, {35, 40}, {40, 30}},
      {0.005, 0, {0, 0}, {31, 31}, {26, 26}},  // 15.5 rounds away from zero
      {0.01, -1000, {0, 0}, {0, 0}, {20, 20}},
  };
  for (const Case& c : cases) {
    // Client place = Left + (steps x 100 - origin) x scale - scroll. With origin -1000 the point 0
    // lies 1000 x 0.01 = 10 pixels further in, at 20.
    M.Scale = c.scale;
    M.WorkOrgX = M.WorkOrgY = c.org;
    EXPECT_EQ(EScanToClient(E, M, c.scroll, c.pt), c.expected) << c.pt.x << "," << c.pt.y;
  }
}

// Length rounds to one decimal and speed to two, so 0.456 shows as 0.46.
TEST_F(EScanOverlayTest, TheLabelGivesLengthAndSpeedWithTheirUnits) {
  struct Case {
    double l, v;
    const char* expected;
  } cases[] = {
      {0, 0, "L = 0.0 mm, V = 0.00 mm/s"},
      {12.34, 0.456, "L = 12.3 mm, V = 0.46 mm/s"},
      {1234.56, 12.5, "L = 1234.6 mm, V = 12.50 mm/s"},
  };
  for (const Case& c : cases) EXPECT_EQ(EScanLabel(c.l, c.v), c.expected);
  E.Lcont = 5;
  E.Vcont = 1;
  EXPECT_EQ(Make().Label, "L = 5.0 mm, V = 1.00 mm/s");
}

// 4000 mm are 64000000 work units, 640 pixels at this scale. The scroll of 3 and 4 moves the
// corner from 10, 10 to 7, 6, and the field is not cut to the client area.
TEST_F(EScanOverlayTest, TheFieldIsFourMetresFromTheMappingOrigin) {
  M.Scale = 0.00001;
  M.WorkOrgX = M.WorkOrgY = CONTOUR_FIELD_ORIGIN;
  Scroll = {3, 4};
  const TRect f = Make().Field;
  EXPECT_EQ(f, (TRect{7, 6, 647, 646}));
}

// The line leaves out switched-off points and repeats of the last screen point but runs on to
// places out of view, while crosses need the circle in view. Point 5 has its centre at pixel 410
// and radius 20, so its circle starts at 390, beyond the client width of 200.
TEST_F(EScanOverlayTest, WhilePointsComeTheContourJoinsThoseInUseAndCrossesThoseInView) {
  Add({0, 0});
  Add({50, 0});
  Add({50, 0}, ESP_OFF);  // not part of the contour
  Add({50, 30});
  Add({50, 30});       // the same screen point again
  Add({400, 30});      // its circle lies right of the client area
  Add({60, 60});       // not taken in yet
  // Point 6 would lie in view, so its flag staying clear shows that points not yet taken in are
  // skipped.
  E.NArCirc = 6;
  const TEScanOverlay o = Make();
  EXPECT_EQ(o.LineColour, ESCAN_RAW_COLOUR);
  EXPECT_FALSE(o.Closed);
  EXPECT_EQ(o.Line, (std::vector<TViewPoint>{{10, 10}, {60, 10}, {60, 40}, {410, 40}}));
  EXPECT_EQ(o.Crosses, (std::vector<TViewPoint>{{10, 10}, {60, 10}, {60, 40}}));
  // The in-view flag is kept on every record taken in, OFF ones too, and left alone beyond.
  EXPECT_TRUE(E.Points[2].flags & ESP_SHOWN);
  EXPECT_FALSE(E.Points[5].flags & ESP_SHOWN);
  EXPECT_FALSE(E.Points[6].flags & ESP_SHOWN);
  // Scrolled far away every flag is cleared again.
  Scroll = {5000, 5000};
  EXPECT_TRUE(Make().Crosses.empty());
  EXPECT_FALSE(E.Points[0].flags & ESP_SHOWN);
}

// The circle of radius 20 is tested, not its centre. Pixels 0 to 199 across and 0 to 99 down count
// as inside: centre 209 maps to 219 and its left edge to 199, while 210 gives 200 and is out.
TEST_F(EScanOverlayTest, ACircleReachingIntoTheClientAreaCountsAsInView) {
  struct Case {
    Txy centre;
    bool shown;
  } cases[] = {
      {{-29, 10}, true},   // its right edge at pixel 1
      {{-30, 10}, true},   // touches pixel 0
      {{-31, 10}, false},
      {{209, 10}, true},   // its left edge at pixel 199
      {{210, 10}, false},
      {{10, 109}, true},
      {{10, 110}, false},
  };
  for (const Case& c : cases) {
    // Starting again at record 0 overwrites the previous case's point together with its in-view
    // flag.
    E.NPoints = 0;
    Add(c.centre);
    Make();
    EXPECT_EQ((E.Points[0].flags & ESP_SHOWN) != 0, c.shown) << c.centre.x << "," << c.centre.y;
  }
}

// Order holds indices into Points, and the line visits them in that sequence: 3, 2, 0. NOrder, not
// the length of Order, decides whether the cleaned contour is drawn.
TEST_F(EScanOverlayTest, TheCleanedContourFollowsTheOrderClosedInItsOwnColour) {
  Add({0, 0});
  Add({50, 0}, ESP_OFF);
  Add({50, 50});
  Add({400, 50});  // out of view: joined but not crossed
  E.Order = {3, 2, 0};
  E.NOrder = 3;
  const TEScanOverlay o = Make();
  EXPECT_EQ(o.LineColour, ESCAN_ORDER_COLOUR);
  EXPECT_TRUE(o.Closed);
  EXPECT_EQ(o.Line, (std::vector<TViewPoint>{{410, 60}, {60, 60}, {10, 10}}));
  EXPECT_EQ(o.Crosses, (std::vector<TViewPoint>{{60, 60}, {10, 10}}));
  // An order made and then emptied draws the points as they came.
  E.NOrder = 0;
  EXPECT_EQ(Make().LineColour, ESCAN_RAW_COLOUR);
}

// At one pixel a scan step, radius 5 is the smallest shown and 4 is left out, and no radius shows
// without a running command.
TEST_F(EScanOverlayTest, TheCircleInProgressShowsWhileACommandRunsAndIsFivePixelsWide) {
  E.CircX = 30;
  E.CircY = 40;
  struct Case {
    int radius;
    bool commandRuns;
    bool shown;
  } cases[] = {{20, false, false}, {20, true, true}, {5, true, true}, {4, true, false}, {0, true, false}};
  for (const Case& c : cases) {
    E.CircR = c.radius;
    const TEScanOverlay o = Make(c.commandRuns);
    EXPECT_EQ(o.ShowCircle, c.shown) << c.radius << " " << c.commandRuns;
    if (c.shown) {
      EXPECT_EQ(o.CircCentre, (TViewPoint{40, 50}));
      EXPECT_EQ(o.CircRadius, c.radius);
    }
  }
}

TEST_F(EScanOverlayTest,
       TheMarkerShowsWhileACommandRunsPointingTheWayTheHeadMovedSinceTheLastPaint) {
  // The way to point is Pos less PosPrev, here 10 and -5. A paint during a command then copies Pos
  // into PosPrev, so the next one starts from there.
  E.PosPrev = {20, 40};
  E.Pos = {30, 35};
  const TEScanOverlay idle = Make(false);
  EXPECT_FALSE(idle.ShowMarker);
  EXPECT_EQ(E.PosPrev, (Txy{20, 40})) << "a paint without a command leaves the way alone";
  const TEScanOverlay moved = Make(true);
  EXPECT_TRUE(moved.ShowMarker);
  // The marker's place stays in scan steps; the marker map turns it into pixels later.
  EXPECT_EQ(moved.MarkerAt, (Txy{30, 35}));
  EXPECT_EQ(moved.MarkerDx, 10);
  EXPECT_EQ(moved.MarkerDy, -5);
  EXPECT_EQ(E.PosPrev, (Txy{30, 35}));
  // Painted again without a move: no way to point.
  const TEScanOverlay still = Make(true);
  EXPECT_EQ(still.MarkerDx, 0);
  EXPECT_EQ(still.MarkerDy, 0);
}

// The marker gets to the screen through its own map and the contour through EScanToClient, so both
// must round to the same pixel or the marker would sit beside the line. Unequal step lengths catch
// swapped axes.
TEST_F(EScanOverlayTest, TheMarkerLiesWhereTheContourPointOfTheSamePlaceDoes) {
  struct Case {
    int stepLenX, stepLenY;
    double scale;
    int32_t org;
    TViewPoint scroll;
    Txy pos;
  } cases[] = {
      {1600, 1600, 0.01, 0, {0, 0}, {35, -7}},
      {1600, 3200, 0.01, 0, {5, 20}, {35, 40}},
      {3200, 1600, 0.00001, CONTOUR_FIELD_ORIGIN, {3, 4}, {-1234, 5678}},
  };
  for (const Case& c : cases) {
    TOptions o;
    // Starts the record anew, since the step lengths are set there.
    InitEScan(E, c.stepLenX, c.stepLenY, o);
    M.Scale = c.scale;
    M.WorkOrgX = M.WorkOrgY = c.org;
    const TMarkerMap map = EScanMarkerMap(E, M, c.scroll, 96);
    EXPECT_EQ(MachinePosToView(map, c.pos.x, c.pos.y), EScanToClient(E, M, c.scroll, c.pos))
        << c.stepLenX << "/" << c.stepLenY << " " << c.pos.x << "," << c.pos.y;
    EXPECT_EQ(map.DpiX, 96);
  }
}

// The label does not depend on points, so it is there before the first one comes.
TEST_F(EScanOverlayTest, NoRecordsGiveNoContourButStillTheLabel) {
  const TEScanOverlay o = Make(true);
  EXPECT_TRUE(o.Line.empty());
  EXPECT_TRUE(o.Crosses.empty());
  EXPECT_FALSE(o.Label.empty());
}

}  // namespace
