#pragma once
// Where everything of the remote-control panel lies, in pixels of its client area, and the
// keys it shows. Lengths given in points become round(points * pixels per inch / 72) pixels.
//
// The content is the client area less a margin of 4 pt; the display box is its top, 36 pt
// high; the keypad is the rest from 10 pt below the display box: 4 x 4 keys with gaps of 5 pt.

#include <array>
#include <functional>
#include <string>

#include "common/math/rect.h"
#include "work/remote/remote_lcd.h"

inline constexpr int RKBD_KEYS = 16;

struct TRemoteGeometry {
  TRect Content;
  TRect Display;
  TRect Keypad;
  int Gap = 0;
  int KeyW = 0;
  int KeyH = 0;
  // The corner radius of a key, the width of its outline pen (not rounded to pixels) and the
  // inset of its corner digit.
  int Radius = 0;
  double PenWidth = 0.0;
  int DigitInset = 0;
};

// Points to pixels at the given pixels per inch.
int RemotePtToPx(double points, double dpi);

// The layout of a client area of w x h pixels: dpiX sets the margin, dpiY every other length.
TRemoteGeometry MakeRemoteGeometry(int w, int h, double dpiX, double dpiY);

// The top left corner of key 0..15: column key % 4, row key / 4.
void GetKeyOrigin(const TRemoteGeometry& g, int key, int& x, int& y);
// The rectangle of a key.
TRect RemoteKeyRect(const TRemoteGeometry& g, int key);
// The key under the point, -1 for a point outside the keypad or in a gap between keys.
int RemoteKeyAt(const TRemoteGeometry& g, int x, int y);

// A key of the keypad: its label (string id), the digit in its corner (-1 none), its arrow and
// whether the label takes the large font.
struct TRemoteKey {
  int LabelId = 0;
  int Digit = -1;
  TArrowDir Arrow = ARROW_NONE;
  bool Large = false;
};
const std::array<TRemoteKey, RKBD_KEYS>& RemoteKeys();

// The width of a text in a font of the given pixel height, as the window measures it.
using TTextWidth = std::function<double(int height, const std::string& text)>;

// The label font's height: key height times 0.40, 0.35, ... 0.05, the first at which "ENTER"
// fits into the key width less 4 pixels (0.05 when none does), rounded. The large font is
// RemoteLargeFontHeight of the same unrounded height.
double FitRemoteLabelHeight(int keyW, int keyH, const TTextWidth& widthOf);
int RemoteLabelFontHeight(double h);
int RemoteLargeFontHeight(double h);

// The display font's height: the display box's height less 2, lowered by 1 until 16 times the
// width of "W" plus 1 fits into the box's width less 2, at most 100 times.
int FitRemoteDisplayHeight(const TRect& box, const TTextWidth& widthOf);

// Where display cell 0..31 begins (row cell / 16) for a character width cw and line height ch:
// the grid of pitch cw + 1 and ch + 1 centred in the box.
void RemoteCellOrigin(const TRect& box, int cw, int ch, int cell, int& x, int& y);
