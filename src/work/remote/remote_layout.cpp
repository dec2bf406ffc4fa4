/*
 * Computes where the remote panel's display, keys and characters lie, and finds the key under a
 * point. MakeRemoteGeometry turns the client size and resolution into one geometry, from which
 * drawing rectangles and hit tests are both derived, so they use the same key sizes and gaps. Font
 * heights are found by trying smaller sizes against a width function that the caller supplies.
 */
#include "work/remote/remote_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMarginPt = 4.0;
constexpr double kDisplayPt = 36.0;
constexpr double kKeypadGapPt = 10.0;
constexpr double kKeyGapPt = 5.0;
constexpr double kRadiusPt = 7.0;
constexpr double kPenPt = 1.8;
constexpr double kDigitInsetPt = 4.0;
constexpr int kKeyColumns = 4;
constexpr int kLabelRoom = 4;
constexpr int kDisplayTries = 100;

int Width(const TRect& r) { return r.right - r.left; }
int Height(const TRect& r) { return r.bottom - r.top; }

// The key index along one axis: -1 outside, in a gap, or past the last key.
int KeyAlong(int offset, int size, int gap) {
  // With keys of 40 and gaps of 5 the pitch is 45: offset 50 lies in key 1, offsets 41 to 44 in a
  // gap, and offset 180 is past the last key. Offset 40, the pixel at the key's far edge, still
  // counts as the key.
  if (offset < 0 || size <= 0) return -1;
  const int index = offset / (size + gap);
  if (offset % (size + gap) > size || index >= kKeyColumns) return -1;
  return index;
}

}  // namespace

int RemotePtToPx(double points, double dpi) {
  // At 96 pixels per inch 36 points become 48 pixels, and 4 points become 5.
  return static_cast<int>(std::lround(points * dpi / 72.0));
}

TRemoteGeometry MakeRemoteGeometry(int w, int h, double dpiX, double dpiY) {
  TRemoteGeometry g;
  const int margin = RemotePtToPx(kMarginPt, dpiX);
  g.Content = {margin, margin, w - margin, h - margin};
  g.Display = {g.Content.left, g.Content.top, g.Content.right,
               g.Content.top + RemotePtToPx(kDisplayPt, dpiY)};
  g.Keypad = {g.Content.left, g.Display.bottom + RemotePtToPx(kKeypadGapPt, dpiY),
              g.Content.right, g.Content.bottom};
  g.Gap = RemotePtToPx(kKeyGapPt, dpiY);
  // A client width of 300 at 96 pixels per inch leaves 290 for the keypad; less three gaps of 7
  // that gives keys 67 wide. In a window too small for the gaps the size is 0, which KeyAlong
  // treats as no key.
  g.KeyW = std::max(0, (Width(g.Keypad) - 3 * g.Gap) / kKeyColumns);
  g.KeyH = std::max(0, (Height(g.Keypad) - 3 * g.Gap) / kKeyColumns);
  g.Radius = RemotePtToPx(kRadiusPt, dpiY);
  g.PenWidth = kPenPt * dpiY / 72.0;
  g.DigitInset = RemotePtToPx(kDigitInsetPt, dpiY);
  return g;
}

void GetKeyOrigin(const TRemoteGeometry& g, int key, int& x, int& y) {
  // Key 6 falls in column 2, row 1.
  x = g.Keypad.left + (key % kKeyColumns) * (g.KeyW + g.Gap);
  y = g.Keypad.top + (key / kKeyColumns) * (g.KeyH + g.Gap);
}

TRect RemoteKeyRect(const TRemoteGeometry& g, int key) {
  int x = 0;
  int y = 0;
  GetKeyOrigin(g, key, x, y);
  return {x, y, x + g.KeyW, y + g.KeyH};
}

int RemoteKeyAt(const TRemoteGeometry& g, int x, int y) {
  if (x < g.Keypad.left || x >= g.Keypad.right || y < g.Keypad.top || y >= g.Keypad.bottom)
    return -1;
  const int column = KeyAlong(x - g.Keypad.left, g.KeyW, g.Gap);
  const int row = KeyAlong(y - g.Keypad.top, g.KeyH, g.Gap);
  if (column < 0 || row < 0) return -1;
  return row * kKeyColumns + column;
}

const std::array<TRemoteKey, RKBD_KEYS>& RemoteKeys() {
  // The position in this table is the key number, row by row, which RemoteKeyAt returns and
  // GetKeyOrigin places. Moving an entry therefore moves its label to another key number.
  static const std::array<TRemoteKey, RKBD_KEYS> keys = {{
      {1153, -1, ARROW_NONE, false},  // ESC
      {1155, 7, ARROW_NONE, true},    // D
      {1156, 8, ARROW_UP, true},      // X
      {1158, 9, ARROW_UP, true},      // Z
      {1159, -1, ARROW_NONE, false},  // CLRN
      {1157, 4, ARROW_LEFT, true},    // Y
      {1160, 5, ARROW_NONE, false},   // F/S
      {1157, 6, ARROW_RIGHT, true},   // Y
      {1161, -1, ARROW_NONE, true},   // Z0
      {1163, 1, ARROW_NONE, false},   // SAVE
      {1156, 2, ARROW_DOWN, true},    // X
      {1158, 3, ARROW_DOWN, true},    // Z
      {1164, -1, ARROW_NONE, false},  // MAN
      {1165, -1, ARROW_NONE, false},  // CLR
      {1166, -1, ARROW_NONE, true},   // 0
      {1167, -1, ARROW_NONE, false},  // ENTER
  }};
  return keys;
}

double FitRemoteLabelHeight(int keyW, int keyH, const TTextWidth& widthOf) {
  double h = 0.0;
  // Tenths of a twentieth: 8 * 0.05 = 0.40 down to 1 * 0.05.
  for (int step = 8; step >= 1; --step) {
    h = keyH * (step * 0.05);
    // The width is measured at the rounded height the label is drawn with, but h is returned
    // unrounded, because the large font rounds it differently.
    if (widthOf(RemoteLabelFontHeight(h), "ENTER") <= keyW - kLabelRoom) break;
  }
  return h;
}

int RemoteLabelFontHeight(double h) { return static_cast<int>(std::lround(h)); }

// The 0.2 tips some heights up to the next pixel: 17.4 gives 18 here and 17 for the label font.
int RemoteLargeFontHeight(double h) { return static_cast<int>(std::lround(h + 0.2)); }

int FitRemoteDisplayHeight(const TRect& box, const TTextWidth& widthOf) {
  int height = Height(box) - 2;
  // The loop also ends at height 1 or after 100 tries, and the text may then still be too wide.
  for (int tries = 0; tries < kDisplayTries && height > 1; ++tries) {
    if (RKBD_COLUMNS * (widthOf(height, "W") + 1) <= Width(box) - 2) break;
    --height;
  }
  return height;
}

void RemoteCellOrigin(const TRect& box, int cw, int ch, int cell, int& x, int& y) {
  // The 18 is one extra pixel for each of the 16 columns plus the 2 that FitRemoteDisplayHeight
  // leaves free. A box 290 wide with characters of 16 leaves 16, so the text begins 8 pixels in.
  const int s = std::max(0, (Width(box) - 18 - RKBD_COLUMNS * cw) / 2);
  const int t = std::max(0, (Height(box) - 2 * ch - 4) / 2);
  const int column = cell % RKBD_COLUMNS;
  const int row = cell / RKBD_COLUMNS;
  // The pitch is the character's width and a pixel, as the font was fitted: a pitch of cw + s
  // would run the last columns out of the box whenever there is slack.
  x = box.left + s + column * (cw + 1);
  y = box.top + t + row * (ch + 1);
}
