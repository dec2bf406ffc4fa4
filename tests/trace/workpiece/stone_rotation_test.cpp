#include "trace/workpiece/stone_rotation.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A 400 x 600 mm workpiece in fine units.
constexpr int32_t kStoneW = 6400000, kStoneH = 9600000;

struct TPlacedRect {
  int32_t X, Y, W, H;
  bool operator==(const TPlacedRect&) const = default;
};

// Turns the rectangle in the box and the box with it.
void TurnPlacedRect(TPlacedRect& r, int angle, int32_t& boxW, int32_t& boxH) {
  RotateStoneRect(r.W, r.H, angle, boxW, boxH, r.X, r.Y);
  if (angle != 180) std::swap(boxW, boxH);
}

}  // namespace

TEST(StoneRotation, PointsTurnAboutTheCentreOfTheBoxBeforeTheTurn) {
  struct TCase {
    int Angle;
    Txy From, To;
  };
  // A 10 x 20 box: its centre is (5, 10).
  const TCase cases[] = {
      {90, {0, 0}, {0, 10}},  // top-left to bottom-left of the 20 x 10 box
      {90, {10, 0}, {0, 0}},  // top-right to top-left: the top edge becomes the left edge
      {90, {3, 7}, {7, 7}},   {-90, {0, 0}, {20, 0}},  // top-left to top-right: the top edge
                                                       // becomes the right edge
      {-90, {0, 20}, {0, 0}}, {-90, {3, 7}, {13, 3}}, {180, {0, 0}, {10, 20}},
      {180, {3, 7}, {7, 13}}, {45, {3, 7}, {3, 7}},  // not a turn of the workpiece
      {0, {3, 7}, {3, 7}},
  };
  for (const TCase& c : cases) {
    Txy p = c.From;
    RotateStonePoint(p.x, p.y, c.Angle, 5, 10);
    EXPECT_EQ(p, c.To) << c.Angle << ": " << c.From.x << ", " << c.From.y;
  }
}

TEST(StoneRotation, TheDefaultContourTurned90Is600By400WithTheTopEdgeOnTheLeft) {
  std::vector<Txy> contour = {{-1, -1}, {400000, -1}, {400000, 600000}, {-1, 600000}, {-1, -1}};
  RotateContour(contour, 90, kStoneW / 32, kStoneH / 32);
  EXPECT_EQ(contour,
            (std::vector<Txy>{{-1, 400001}, {-1, 0}, {600000, 0}, {600000, 400001}, {-1, 400001}}));
}

TEST(StoneRotation, RectanglesTakeTheCornerThatBecomesTopLeft) {
  struct TCase {
    int Angle;
    TPlacedRect From, To;
  };
  const TCase cases[] = {
      {90, {0, 0, kStoneW, kStoneH}, {0, 0, kStoneH, kStoneW}},  // the whole workpiece
      {-90, {0, 0, kStoneW, kStoneH}, {0, 0, kStoneH, kStoneW}},
      {180, {0, 0, kStoneW, kStoneH}, {0, 0, kStoneW, kStoneH}},
      // A 100 x 50 picture 10 from the left and 20 from the top of a 400 x 600 box.
      {90, {10, 20, 100, 50}, {20, 290, 50, 100}},
      {-90, {10, 20, 100, 50}, {530, 10, 50, 100}},
      {180, {10, 20, 100, 50}, {290, 530, 100, 50}},
      {270, {10, 20, 100, 50}, {10, 20, 100, 50}},
  };
  for (const TCase& c : cases) {
    const bool whole = c.From.W == kStoneW;
    TPlacedRect r = c.From;
    int32_t boxW = whole ? kStoneW : 400, boxH = whole ? kStoneH : 600;
    TurnPlacedRect(r, c.Angle, boxW, boxH);
    EXPECT_EQ(r, c.To) << c.Angle << ": " << c.From.X << ", " << c.From.Y;
  }
}

TEST(StoneRotation, FullTurnsGiveTheStartBack) {
  struct TCase {
    const char* What;
    std::vector<int> Angles;
  };
  const TCase cases[] = {
      {"four turns counter-clockwise", {90, 90, 90, 90}},
      {"four turns clockwise", {-90, -90, -90, -90}},
      {"two half turns", {180, 180}},
      {"there and back", {90, -90}},
      {"a half turn and two quarters", {180, -90, -90}},
  };
  // An odd-sized box, so that its halves are truncated.
  const int32_t boxW0 = 4001, boxH0 = 6003;
  const std::vector<Txy> contour0 = {{-1, -1}, {4001, -1}, {4001, 6003}, {-1, 6003}, {-1, -1}};
  const TPlacedRect rect0 = {101, 203, 1500, 707};
  for (const TCase& c : cases) {
    std::vector<Txy> contour = contour0;
    TPlacedRect rect = rect0;
    int32_t boxW = boxW0, boxH = boxH0;
    for (int angle : c.Angles) {
      RotateContour(contour, angle, boxW / 2, boxH / 2);
      TurnPlacedRect(rect, angle, boxW, boxH);
    }
    EXPECT_EQ(contour, contour0) << c.What;
    EXPECT_EQ(rect, rect0) << c.What;
    EXPECT_EQ(boxW, boxW0) << c.What;
  }
}
