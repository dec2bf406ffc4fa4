/*
 * Checks the conversions between client and picture coordinates and the scrolling arithmetic
 * around them. Most cases share a 300 × 200 client area over a 400 × 250 picture, with zoom in
 * percent and scroll in client pixels. Scroll is cut to whole picture pixels and added to the
 * client point, and the sum is divided by the zoom, rounding down.
 */
#include "views/tools/picture_coords.h"

#include <gtest/gtest.h>

namespace {

TPicGeometry At(int zoom, int scrollX = 0, int scrollY = 0) {
  TPicGeometry g;
  g.Zoom = zoom;
  g.ScrollX = scrollX;
  g.ScrollY = scrollY;
  g.ClientWidth = 300;
  g.ClientHeight = 200;
  g.Width = 400;
  g.Height = 250;
  return g;
}

TEST(ClientToImage, FollowsTheZoomAndTheWholePixelScroll) {
  struct Case {
    TPicGeometry g;
    TViewPoint client, pic;
  } cases[] = {
      {At(100), {10, 20}, {10, 20}},        {At(200), {11, 21}, {5, 10}},
      {At(50), {10, 20}, {20, 40}},         {At(100, 30, 40), {10, 20}, {40, 60}},
      // At 300 % a scroll of 7 falls back to 6 (two whole picture pixels).
      {At(300, 7, 8), {0, 0}, {2, 2}},      {At(300, 7, 8), {3, 4}, {3, 3}},
      {At(75), {3, 4}, {4, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(ClientToImage(c.g, c.client), c.pic) << c.g.Zoom;
}

TEST(ClientToImage, ACellLayerCountsCells) {
  TPicGeometry g = At(100);
  g.Cell = 4;
  EXPECT_EQ(ClientToImage(g, {10, 3}), (TViewPoint{40, 12}));
}

TEST(ImageToClient, IsTheFirstClientPixelOfAPicturePixel) {
  for (int zoom : {25, 50, 75, 100, 112, 200, 300}) {
    const TPicGeometry g = At(zoom, 13, 0);
    for (int pic = 10; pic < 40; ++pic) {
      const int c = ImageToClient(g, 0, pic);
      // At 50 % client pixels are two picture pixels apart, so an odd pic is stepped over and the
      // first client pixel past it counts; hence >= and not equality.
      EXPECT_EQ(ClientToImage(g, {c, 0}).x >= pic, true) << zoom << " " << pic;
      EXPECT_LT(ClientToImage(g, {c - 1, 0}).x, pic) << zoom << " " << pic;
    }
  }
}

TEST(ClampToImage, KeepsThePointOnThePictureAndOnScreen) {
  const TPicGeometry g = At(100, 50, 0);
  EXPECT_EQ(ClampToImage(g, {-5, -5}), (TViewPoint{50, 0}));
  EXPECT_EQ(ClampToImage(g, {1000, 1000}), (TViewPoint{350, 200}));
  // The nearer limit wins: here it is the client edge, 300 / 3 = 100, whereas at 50 % the picture
  // ends first, at 400.
  EXPECT_EQ(ClampToImage(At(300), {1000, 1000}), (TViewPoint{100, 66}));
  EXPECT_EQ(ClampToImage(At(50), {1000, 1000}), (TViewPoint{400, 250}));
}

TEST(IsOverImage, NeedsThePictureUnderAClientPoint) {
  // Right and bottom edges are exclusive: at 50 % the picture covers 200 × 125 client pixels, so x
  // = 199 is on it and 200 is not.
  struct Case {
    TPicGeometry g;
    TViewPoint client;
    bool over;
  } cases[] = {{At(100), {0, 0}, true},     {At(100), {299, 199}, true}, {At(100), {300, 10}, false},
               {At(100), {-1, 10}, false},  {At(50), {199, 124}, true},  {At(50), {200, 10}, false},
               {At(50), {10, 125}, false}};
  for (const Case& c : cases) EXPECT_EQ(IsOverImage(c.g, c.client), c.over) << c.client.x << "," << c.client.y;
  TPicGeometry none = At(100);
  none.Width = 0;
  EXPECT_FALSE(IsOverImage(none, {1, 1}));
}

TEST(ViewScrolling, WheelPanAndScrollSizes) {
  EXPECT_EQ(WheelScrollStep(120), -40);
  EXPECT_EQ(WheelScrollStep(-240), 80);
  // The step is a third of the wheel delta with the sign turned, cut towards zero, so 2 / 3 gives
  // 0.
  EXPECT_EQ(WheelScrollStep(2), 0);
  EXPECT_EQ(WheelScrollStep(15), -5);

  EXPECT_EQ(PanDelta({100, 100}, {90, 120}, 300, 200, 400, 250), (TViewPoint{10, -20}));
  EXPECT_EQ(PanDelta({100, 100}, {90, 120}, 300, 200, 300, 250), (TViewPoint{0, -20}));

  const TScrollSizes s = LayerScrollSizes(800, 500, 200);
  EXPECT_EQ(s.TotalWidth, 800);
  EXPECT_EQ(s.Page, 50);
  // At 200 % the step of 5 becomes 4, a whole number of picture pixels.
  EXPECT_EQ(s.Line, 4);
  EXPECT_EQ(LayerScrollSizes(800, 500, 100).Line, 5);
  EXPECT_EQ(LayerScrollSizes(0, 500, 100).TotalHeight, 0);

  // Doubling the size keeps the centre: (150 + 100) × 2 - 150.
  EXPECT_EQ(KeepCentrePos(300, 100, 400, 800, 300), 350);
  // An old size of 0 gives no ratio to scale by, so the position falls back to 0.
  EXPECT_EQ(KeepCentrePos(300, 100, 0, 800, 300), 0);
}

}  // namespace
