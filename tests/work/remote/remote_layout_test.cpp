// The panel's layout at a known resolution, the key under a point, and the fitting of its fonts
// through an injected measure, so that no installed font decides the outcome.

#include <gtest/gtest.h>

#include <string>

#include "work/remote/remote_layout.h"

namespace {

// At 96 pixels per inch: margin 5, display 48 high, keypad 13 below it, gaps 7.
TRemoteGeometry Geometry96() { return MakeRemoteGeometry(300, 330, 96, 96); }

}  // namespace

TEST(RemoteLayout, LaysOutTheDisplayAndKeypadInPoints) {
  const TRemoteGeometry g = Geometry96();
  EXPECT_EQ(g.Content, (TRect{5, 5, 295, 325}));
  EXPECT_EQ(g.Display, (TRect{5, 5, 295, 53}));
  EXPECT_EQ(g.Keypad, (TRect{5, 66, 295, 325}));
  EXPECT_EQ(g.Gap, 7);
  EXPECT_EQ(g.KeyW, (290 - 21) / 4);
  EXPECT_EQ(g.KeyH, (259 - 21) / 4);
  EXPECT_EQ(g.Radius, 9);
  EXPECT_DOUBLE_EQ(g.PenWidth, 2.4);
  int x = 0;
  int y = 0;
  GetKeyOrigin(g, 6, x, y);
  EXPECT_EQ(x, 5 + 2 * (g.KeyW + 7));
  EXPECT_EQ(y, 66 + (g.KeyH + 7));
}

TEST(RemoteLayout, FindsTheKeyUnderAPointAndNoneInAGapOrOutside) {
  const TRemoteGeometry g = Geometry96();
  const int kw = g.KeyW;
  const int kh = g.KeyH;
  struct TCase {
    int X;
    int Y;
    int Key;
  };
  for (const TCase c : {TCase{5, 66, 0}, TCase{5 + kw, 66 + kh, 0}, TCase{5 + kw + 1, 70, -1},
                        TCase{5 + kw + 7, 70, 1}, TCase{10, 66 + kh + 3, -1},
                        TCase{5 + 3 * (kw + 7) + 2, 66 + 3 * (kh + 7) + 2, 15}, TCase{4, 70, -1},
                        TCase{100, 60, -1}, TCase{100, 325, -1},
                        // The slack right of the last column is no key of the next row.
                        TCase{5 + 4 * (kw + 7), 70, -1}})
    EXPECT_EQ(RemoteKeyAt(g, c.X, c.Y), c.Key) << c.X << "," << c.Y;
}

TEST(RemoteLayout, TheKeysCarryTheirLabelsDigitsAndArrows) {
  const auto& k = RemoteKeys();
  EXPECT_EQ(k[0].LabelId, 1153);
  EXPECT_EQ(k[15].LabelId, 1167);
  EXPECT_EQ(k[2].Arrow, ARROW_UP);
  EXPECT_EQ(k[5].Arrow, ARROW_LEFT);
  EXPECT_EQ(k[7].Arrow, ARROW_RIGHT);
  EXPECT_EQ(k[11].Arrow, ARROW_DOWN);
  EXPECT_EQ(k[9].Digit, 1);
  EXPECT_EQ(k[1].Digit, 7);
  EXPECT_EQ(k[14].Digit, -1);
  EXPECT_TRUE(k[8].Large);
  EXPECT_FALSE(k[6].Large);
}

TEST(RemoteLayout, TheLabelFontIsTheLargestStepAtWhichEnterFits) {
  // "ENTER" as wide as its font is high, times three.
  const TTextWidth wide = [](int h, const std::string& text) {
    return text == "ENTER" ? 3.0 * h : 0.0;
  };
  struct TCase {
    int KeyW;
    int KeyH;
    double H;
  };
  // Key height 100: 0.40 gives 120 wide; fits into 124 - 4.
  for (const TCase c : {TCase{124, 100, 40.0}, TCase{123, 100, 35.0}, TCase{94, 100, 30.0},
                        TCase{19, 100, 5.0}, TCase{5, 100, 5.0}}) {
    EXPECT_DOUBLE_EQ(FitRemoteLabelHeight(c.KeyW, c.KeyH, wide), c.H) << c.KeyW;
  }
  EXPECT_EQ(RemoteLabelFontHeight(12.4), 12);
  EXPECT_EQ(RemoteLargeFontHeight(12.4), 13);
}

TEST(RemoteLayout, TheDisplayFontShrinksUntilSixteenCellsFit) {
  const TRect box{0, 0, 290, 48};
  int calls = 0;
  // "W" 0.6 of the height wide: 16 * (0.6 h + 1) <= 288 first at h = 28.
  const TTextWidth w = [&](int h, const std::string&) {
    ++calls;
    return 0.6 * h;
  };
  EXPECT_EQ(FitRemoteDisplayHeight(box, w), 28);
  calls = 0;
  const TTextWidth never = [&](int, const std::string&) {
    ++calls;
    return 1000.0;
  };
  EXPECT_EQ(FitRemoteDisplayHeight(TRect{0, 0, 290, 400}, never), 398 - 100);
  EXPECT_EQ(calls, 100) << "at most 100 tries";
}

TEST(RemoteLayout, TheDisplayGridIsCentredInTheBox) {
  const TRect box{5, 5, 295, 53};
  int x = 0;
  int y = 0;
  RemoteCellOrigin(box, 16, 20, 0, x, y);
  // Slack (290 - 18 - 256) / 2 = 8 across, (48 - 40 - 4) / 2 = 2 down.
  EXPECT_EQ(x, 13);
  EXPECT_EQ(y, 7);
  RemoteCellOrigin(box, 16, 20, 31, x, y);
  EXPECT_EQ(x, 13 + 15 * 17);
  EXPECT_EQ(y, 7 + 21);
  EXPECT_LE(x + 16, box.right) << "the last column lies in the box";
}
