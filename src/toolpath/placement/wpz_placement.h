#pragma once
// A new workpiece zero point for the loaded milling program: a point of its working extent (the
// anchor) plus an offset, and the shift that makes it the zero.

#include <cstdint>
#include <string>

struct TGStartInfo;

// The anchors: a corner, the middle of a side or the centre of the working extent; "Current"
// keeps the present zero.
enum : int {
  WPZ_LT = 0, WPZ_LB = 1, WPZ_RT = 2, WPZ_RB = 3, WPZ_C = 4,
  WPZ_CT = 5, WPZ_LC = 6, WPZ_CB = 7, WPZ_RC = 8, WPZ_CURRENT = -1
};

// The anchor's point in micrometres; a centre is the minimum plus half the extent, the half
// truncated toward zero. False for a code that is no anchor.
bool WpzAnchorPoint(int anchor, const TGStartInfo& info, int32_t& x, int32_t& y);

// The largest offset in the display unit (1 m), its printf format and its steps.
double WpzOffsetLimit(bool inches);
const char* WpzOffsetFormat(bool inches);
double WpzOffsetStep(bool inches);

// An offset typed in the display unit, in micrometres rounded half away from zero; false after
// message 838 when it is no number or beyond the limit.
bool ReadWpzOffset(const std::string& text, bool inches, int32_t& mkm);

// The program shifted so that the anchor's point plus the offset becomes the zero. Nothing is
// written when that point is the zero already. 0 after message 666 when the start cannot be
// found, the anchor is none or the shift fails; otherwise the transform's result.
int ChangeToolpathWpz(int anchor, int32_t offsetX, int32_t offsetY);
