/*
 * Works out where a small progress label sits, what it prints, how far its bar is filled and when
 * a new value deserves a repaint. Init comes first, then SetBarWidth, which needs Width. SetValue
 * measures its interval from the time handed to Painted.
 */
#include "views/render/view_label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/frame/dpi_scale.h"

namespace {

constexpr double kSameValue = 1e-4;
constexpr int kBarInset = 5;

uint32_t Alpha(uint32_t argb) { return argb >> 24; }
uint32_t WithAlphaOf(uint32_t argb, uint32_t alpha) { return (alpha << 24) | (argb & 0xFFFFFFu); }

}  // namespace

void TViewLabel::Init(int y, int width, int height, std::string format, uint32_t colour,
                      double value) {
  X = 5;
  Y = y;
  Width = width;
  Height = height;
  Format = std::move(format);
  TextColour = colour;
  // An alpha of 0xA0 (160) gives the bar 80 and the outline 224; the cap at 255 keeps the
  // outline's alpha within its byte.
  BarColour = WithAlphaOf(colour, Alpha(colour) / 2);
  OutlineColour = WithAlphaOf(colour, std::min<uint32_t>(255, static_cast<uint32_t>(Alpha(colour) * 1.4)));
  Value = value;
  LastPaintMs = 0;
  IntervalMs = 800;
  BarWidth = 0;
}

void TViewLabel::SetBarWidth(int smallGap, int textWidthOf100) {
  BarWidth = std::max(0, smallGap + Width - textWidthOf100);
}

TRect TViewLabel::GetRect(int clientHeight, int legendHeight) const {
  // With Y -28, a client 600 high and no legend, the top is 572.
  const int top = (Y < 0 ? clientHeight + Y : Y) - legendHeight;
  return {X, top, X + Width, top + Height};
}

bool TViewLabel::SetValue(double value, bool force, uint32_t nowMs) {
  // A refused value is not stored, so small steps add up against the last accepted one. The
  // unsigned difference survives a wrap of the millisecond counter.
  if (!force && (std::fabs(value - Value) <= kSameValue || nowMs - LastPaintMs < IntervalMs))
    return false;
  Value = value;
  return true;
}

std::string TViewLabel::TextOf(double value) const {
  char text[64];
  std::snprintf(text, sizeof text, Format.c_str(), value);
  return text;
}

std::string TViewLabel::Text() const { return TextOf(Value); }

TRect TViewLabel::BarRect(const TRect& label) const {
  return {label.right - BarWidth, label.top + kBarInset, label.right, label.top + Height - kBarInset};
}

int TViewLabel::FilledWidth() const {
  return static_cast<int>(std::lround(BarWidth * std::clamp(Value, 0.0, 100.0) / 100));
}

int ViewLabelWidth(int dpiX) { return PointsToPixels(dpiX, 280); }
int ViewLabelHeight(int dpiY) { return PointsToPixels(dpiY, 18); }
// At height 18, place 0 gives -28 and place 1 gives -56.
int ViewLabelTop(int place, int height) { return -(place + 1) * (10 + height); }
int ViewSmallGap(int dpiY) { return PointsToPixels(dpiY, 2.5); }
