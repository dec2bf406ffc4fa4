#pragma once
// The texts of a Layers-panel row that depend on measured widths: the name cut to its room, the
// work time, and where the parameter items go on the second line.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/math/rect.h"

// Measures a text's width in pixels with the font it is drawn in.
using TTextWidth = std::function<double(const std::string& text)>;

// The name as the row shows it: "???" for an empty one; a name wider than nameW - dotsW is cut
// to the characters that fit (whole UTF-8 characters) and ".." is appended.
std::string FitNameText(const std::string& name, int nameW, int dotsW, const TTextWidth& width);

// "%02d:%02d" hours and minutes of a work time in ms, the minutes rounded up when seconds
// remain; empty for 0 or an unknown time (below 0).
std::string FormatLyrWorkTime(int64_t ms);

// One item to place: its width, whether it is shown at all and whether a gap follows.
struct TItemBox {
  double Width = 0;
  bool Shown = false;
  bool Gap = false;
};
// The items' rectangles on the second line, from x on at the line's top y with height h, while
// each fits before limit; an item not shown or not fitting gets an empty rectangle, and so does
// every item after the first that does not fit.
std::vector<TRect> PlaceLyrItems(const std::vector<TItemBox>& items, int x, int y, int h,
                                 int limit, int gap);
