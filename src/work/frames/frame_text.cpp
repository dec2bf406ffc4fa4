/*
 * Turns frame data into what the panel shows: description, marker direction, ranges, contour
 * figures and short button names. Wording comes from the string table, and the two formatted
 * sentences fall back to built-in English when their entry is empty. Apart from the string table
 * the functions keep no state, so they can be called in any order.
 */
#include "work/frames/frame_text.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "common/texts/string_table.h"
#include "common/units/step_units.h"
#include "work/frames/frame_panel_state.h"

namespace {

enum : int {
  IDS_FRM_STOP = 911,
  IDS_FRM_LINE = 912,
  IDS_FRM_CELL = 913,
  IDS_FRM_FEED = 914,
  IDS_FRM_OTHER = 915,
  IDS_FRM_TEXT = 916,
  IDS_FRM_RETURN = 917,
  IDS_FRM_VECTOR = 477,
  IDS_FRM_SCAN = 560,
  IDS_FRM_ZBASE = 561,
  IDS_CONT_LENGTH = 480,
  IDS_UNIT_INCH = 191,
  IDS_UNIT_MM = 813,
  IDS_CONT_FAST = 991,
  IDS_CONT_PREC = 992,
};

constexpr int16_t FRM_SCAN = 5;
// A move of the milling builder down to the Z base.
constexpr uint16_t FRF_ZBASE = 0x0400;
constexpr double MM_PER_INCH = 25.4;

// The names of the ContLyrs values 0 .. 4.
constexpr int kContLyrsNames[] = {1204, 1205, 1206, 1222, 1285};

// A loaded string replaces the format as it stands, so its placeholders must match the arguments
// in number, order and type. Text beyond 255 bytes is cut off.
std::string FrameTextFormat(int id, const char* format, auto... args) {
  const std::string f = LoadStr(id);
  char text[256];
  std::snprintf(text, sizeof text, f.empty() ? format : f.c_str(), args...);
  return text;
}

}  // namespace

int FrameTypeTextId(const TFrame& frame) {
  switch (frame.kind) {
    case FRM_LINE:
      return IDS_FRM_LINE;
    case FRM_MOVE:
      // The order of these tests decides when several flags are set: a move with both FRF_FIRST
      // and FRF_VEC is named a cell.
      if (frame.flags & FRF_FIRST) return IDS_FRM_CELL;
      if (frame.flags & FRF_VEC) return IDS_FRM_VECTOR;
      if (frame.flags & FRF_ROWRET) return IDS_FRM_RETURN;
      if (frame.flags & FRF_ZBASE) return IDS_FRM_ZBASE;
      return IDS_FRM_FEED;
    case FRM_END:
      return IDS_FRM_STOP;
    case FRM_SCAN:
      return IDS_FRM_SCAN;
    default:
      return IDS_FRM_OTHER;
  }
}

std::string FormatFrameText(const TFrame& frame, const int32_t start[2], const int32_t end[2],
                            const TStepPt& offset, bool engraveMode, bool inches) {
  const int32_t dy = engraveMode ? offset.y : -offset.y;
  const double k = inches ? 1 / MM_PER_INCH : 1;
  const double x0 = StepsToMm(start[0] + offset.x, 0) * k;
  const double y0 = StepsToMm(start[1] + dy, 1) * k;
  const double x1 = StepsToMm(end[0] + offset.x, 0) * k;
  const double y1 = StepsToMm(end[1] + dy, 1) * k;
  // Taken from the converted points, not from steps, because each axis is converted separately.
  const double l = std::hypot(x1 - x0, y1 - y0);
  const std::string type = LoadStr(FrameTypeTextId(frame));
  const std::string unit = LoadStr(inches ? IDS_UNIT_INCH : IDS_UNIT_MM);
  return FrameTextFormat(IDS_FRM_TEXT, "%s: %.3f,%.3f : %.3f,%.3f, L = %.3f %s", type.c_str(),
                         x0, y0, x1, y1, l, unit.c_str());
}

int32_t FrameMarkerDir(const TFrame& frame, const int32_t start[2], const int32_t end[2]) {
  // A raster line's direction comes from its flag alone; its end points are not consulted.
  if (frame.kind == FRM_LINE) return (frame.flags & FRF_FWD) ? MARKER_TO_PLUS_X : MARKER_TO_MINUS_X;
  if (frame.kind != FRM_MOVE && frame.kind != FRM_SCAN) return MARKER_NONE;
  const auto byX = [&] { return end[0] >= start[0] ? MARKER_TO_PLUS_X : MARKER_TO_MINUS_X; };
  const auto byY = [&] { return end[1] >= start[1] ? MARKER_TO_PLUS_Y : MARKER_TO_MINUS_Y; };
  const bool xMoves = end[0] != start[0], yMoves = end[1] != start[1];
  // The flag picks the axis tested first, the other serving only when that one stands still. From
  // 0,0 to 10,-5 the marker points to plus X with FRF_XFIRST, to minus Y without it.
  if (frame.flags & FRF_XFIRST) {
    if (xMoves) return byX();
    if (yMoves) return byY();
  } else {
    if (yMoves) return byY();
    if (xMoves) return byX();
  }
  // Start and end coincide, so there is no direction to show.
  return MARKER_NONE;
}

std::string FrameRangeText(int nFrames) {
  char text[64];
  std::snprintf(text, sizeof text, "(%d..%d)", 1, nFrames - 1);
  return text;
}

std::string CellRangeText(int nCells) {
  char text[64];
  // Without cells the text is "(0..0)" rather than "(0..-1)".
  std::snprintf(text, sizeof text, "(0..%d)", nCells > 0 ? nCells - 1 : 0);
  return text;
}

std::string ContourLengthText(double lengthMm, double timeMs, bool inches) {
  const double length = inches ? lengthMm / MM_PER_INCH : lengthMm;
  const std::string unit = LoadStr(inches ? IDS_UNIT_INCH : IDS_UNIT_MM);
  return FrameTextFormat(IDS_CONT_LENGTH, "Contour length: %.0f %s, time: %.1f sec", length,
                         unit.c_str(), timeMs / 1000);
}

std::string FirstChars(const std::string& text, int n) {
  size_t i = 0;
  // Each pass takes one lead byte and its continuation bytes, so a two-byte letter counts once and
  // is never split. A text shorter than n comes back whole.
  for (int taken = 0; i < text.size() && taken < n; ++taken) {
    ++i;
    // UTF-8 continuation bytes belong to the character before them.
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return text.substr(0, i);
}

std::string ContLyrsButtonText(int contLyrs) {
  // Checked before the table is indexed; the bound follows the table's size, so a name added there
  // is accepted here too.
  if (contLyrs < 0 || contLyrs >= static_cast<int>(std::size(kContLyrsNames))) return {};
  return FirstChars(LoadStr(kContLyrsNames[contLyrs]), 3);
}

std::string ContTypeButtonText(int contType) {
  return FirstChars(LoadStr(contType == 1 ? IDS_CONT_FAST : IDS_CONT_PREC), 1);
}
