/*
 * Works out what the panel shows, and which controls it allows, purely from the arguments, so
 * nothing is remembered between calls. The frame's place comes first, from the layer table,
 * because the margins are derived from its already scaled and gridded size. Lengths stay in whole
 * fine units until they are formatted as text.
 */
#include "trace/workpiece/stone_panel_values.h"

#include <cstdio>
#include <cstdlib>

#include "common/math/rounding.h"
#include "common/units/units.h"
#include "document/layers/layer_table.h"

namespace {

constexpr double STONE_PANEL_MM_PER_INCH = 25.4;
constexpr int32_t STONE_N_ANCHORS = 9;

// A frame side with the pending scaling, truncated to whole grid steps.
int32_t ScaledSide(int32_t from, int32_t to, double scale, int32_t grid) {
  // The scaled side is rounded first, then cut down to a multiple of the grid: 100 at scale 1 on a
  // grid of 16 gives 96. A grid of 0 or less skips the division.
  const int64_t side = RoundToInt((static_cast<double>(to) - from) * scale);
  return ClampToInt(grid > 0 ? side / grid * grid : side);
}

double FineToShown(int32_t fine, bool inches) {
  const double mm = static_cast<double>(fine) / FINE_PER_MM;
  return inches ? mm / STONE_PANEL_MM_PER_INCH : mm;
}

}  // namespace

TImgPlace GetImgPlace(const TLayers& t, int32_t grid) {
  // TransformScale counts only while a transform is pending. It changes the size alone; the origin
  // is passed on as stored.
  const double s = t.IsTransform ? t.TransformScale : 1.0;
  return {t.FrameLeft, t.FrameTop, ScaledSide(t.FrameLeft, t.FrameRight, s, grid),
          ScaledSide(t.FrameTop, t.FrameBottom, s, grid)};
}

TStoneMargins GetStoneMargins(const TImgPlace& p, const TStoneInfo& stone) {
  // Negative when the frame sticks out: width 1000, X 800 and W 300 give a right margin of -100.
  // The 64-bit subtraction keeps extreme values from wrapping before the clamp.
  return {p.Y, p.X, ClampToInt(int64_t{stone.Width} - p.W - p.X),
          ClampToInt(int64_t{stone.Height} - p.H - p.Y)};
}

std::string ZeroPosText(const TStoneInfo& stone, const std::string& codes) {
  std::string text;
  const size_t at = static_cast<size_t>(stone.ZeroKind) * 2;
  // Anchor 4 reads characters 8 and 9. A code string too short for the anchor gives no letters
  // instead of making substr throw.
  if (stone.ZeroKind >= 0 && stone.ZeroKind < STONE_N_ANCHORS && at + 2 <= codes.size())
    text = codes.substr(at, 2);
  if (stone.ZeroX != 0 || stone.ZeroY != 0) text += '+';
  return text;
}

int StoneKindNameId(int32_t kind) {
  switch (kind) {
    case STONE_ELLIPSE:
      return 432;
    case STONE_CONTOUR:
      return 434;
    default:
      return 430;
  }
}

std::string StoneShapeText(const TStoneInfo& stone, const std::string& kindName, bool inches) {
  char text[160];
  std::snprintf(text, sizeof text, inches ? " %s %.2lf x %.2lf" : " %s %.1lf x %.1lf",
                kindName.c_str(), FineToShown(stone.Width, inches),
                FineToShown(stone.Height, inches));
  return text;
}

std::string FormatStoneLength(int32_t fine, bool inches) {
  char text[48];
  std::snprintf(text, sizeof text, inches ? "%.3lf" : "%.1lf", FineToShown(fine, inches));
  return text;
}

bool ParseStoneLength(const std::string& text, bool inches, double& mm) {
  double v = 0;
  // Text after the number is ignored, so "12 mm" reads as 12. On failure mm keeps its old value,
  // and no range is checked here.
  if (std::sscanf(text.c_str(), "%lg", &v) != 1) return false;
  mm = inches ? v * STONE_PANEL_MM_PER_INCH : v;
  return true;
}

uint32_t StoneCrossColor(int32_t nShown, bool whole) {
  return nShown > 0 || whole ? STONE_CROSS_OUTSIDE_COLOR : STONE_CROSS_INSIDE_COLOR;
}

TStonePanelEnabling StonePanelEnabling(const TStonePanelState& s) {
  const bool free = !s.Busy;
  const bool image = free && s.HasImage;
  TStonePanelEnabling e;
  e.Shape = free && (!s.Transform || s.AllInFrame);
  e.ApplySize = s.Transform;
  e.Size = image;
  // In manual mode these two edits hold the zero point's offsets, so they need no picture.
  e.TopLeftEdits = s.ManualZero ? free : image;
  e.Placing = image;
  e.CrossCheck = !s.Transform;
  return e;
}
