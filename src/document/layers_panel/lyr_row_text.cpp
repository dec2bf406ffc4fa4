/*
 * Fits a row's texts into the room they have: shortened name, work time and the boxes of the
 * parameter items. Widths come from the caller, so nothing here depends on a font.
 */
#include "document/layers_panel/lyr_row_text.h"

#include <cmath>
#include <cstdio>

namespace {

// Where the UTF-8 character that ends at byte end begins.
size_t PrevCharStart(const std::string& text, size_t end) {
  size_t i = end;
  while (i > 0) {
    --i;
    // Bytes of the form 10xxxxxx continue a UTF-8 character; stopping at any other byte avoids
    // cutting one in half.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) break;
  }
  return i;
}

}  // namespace

std::string FitNameText(const std::string& name, int nameW, int dotsW, const TTextWidth& width) {
  if (name.empty()) return "???";
  const double room = nameW - dotsW;
  if (width(name) <= room) return name;
  size_t end = name.size();
  while (end > 0) {
    end = PrevCharStart(name, end);
    if (width(name.substr(0, end)) <= room) break;
  }
  // If not even the first character fits, only the dots remain.
  return name.substr(0, end) + "..";
}

std::string FormatLyrWorkTime(int64_t ms) {
  if (ms <= 0) return {};
  int64_t minutes = ms / 60000;
  // Started minutes count in full: 60001 ms gives "00:02".
  if (ms % 60000 != 0) ++minutes;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes / 60),
                static_cast<int>(minutes % 60));
  return text;
}

std::vector<TRect> PlaceLyrItems(const std::vector<TItemBox>& items, int x, int y, int h,
                                 int limit, int gap) {
  std::vector<TRect> rects(items.size());
  double cur = x;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].Shown) continue;
    const double right = cur + items[i].Width;
    // Later items are dropped too, even narrower ones; their rectangles stay empty.
    if (right > limit) break;
    rects[i] = {static_cast<int32_t>(std::lround(cur)), y,
                static_cast<int32_t>(std::ceil(right)), y + h};
    // The running position stays fractional, so rounding errors do not add up along the row.
    cur = right + (items[i].Gap ? gap : 0);
  }
  return rects;
}
