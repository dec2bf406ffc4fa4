/*
 * Formats the size of a relief and the value of one of its cells. Both functions work in
 * millimetres and convert last, through ReliefInUnit, and both give an empty text for a relief
 * that is not open.
 */
#include "views/readouts/relief_readouts.h"

#include <cstdio>
#include <cstdlib>

#include "common/texts/string_table.h"
#include "common/units/unit_texts.h"
#include "surface/relief/relief.h"

namespace {

double ReliefInUnit(double mm, bool inches) { return inches ? mm / 25.4 : mm; }

std::string ReliefUnitWord(bool inches) { return LoadStr(inches ? STR_UNIT_INCH_MARK : STR_UNIT_MM); }

}  // namespace

std::string MakeReliefSizeText(const TRelief& relief, double stepMm, bool inches) {
  if (!relief.IsOpen()) return {};
  char text[128];
  // The extent counts the steps between cells, not the cells: 101 columns at 0.1 mm make 10.0 mm.
  std::snprintf(text, sizeof text, inches ? " %.3lf x %.3lf x %.3lf %s" : " %.1lf x %.1lf x %.1lf %s",
                ReliefInUnit((relief.Columns - 1) * stepMm, inches), ReliefInUnit((relief.Rows - 1) * stepMm, inches),
                ReliefInUnit(relief.GetZSpan(), inches), ReliefUnitWord(inches).c_str());
  return text;
}

std::string MakeReliefReadOut(const TRelief& relief, int x, int y, double stepMm, bool inches) {
  if (!relief.IsOpen() || !relief.Inside(x, y)) return {};
  const uint8_t mask = relief.MaskAt(x, y);
  const int16_t h = relief.Height(x, y);
  std::string marks;
  int value = 0;
  // A masked cell keeps the value 0 and gets no other mark, whatever height it stores.
  if (mask & RM_OUTSIDE) {
    marks = "x";
  } else {
    if (h > 0) marks = "i";
    if (mask & RM_DETAIL) marks += " m";
    // The sign of h survives only in the mark: 12 and -12 both give -12, the first with "i".
    // Widening to int keeps the absolute value of -32768 in range.
    value = -std::abs(int{h});
  }
  char text[128];
  std::snprintf(text, sizeof text, inches ? "%.3lf : %.3lf : %d/%.4lf %s" : "%.1lf : %.1lf : %d/%.3lf %s",
                ReliefInUnit(x * stepMm, inches), ReliefInUnit(y * stepMm, inches), value,
                ReliefInUnit(value * relief.ZUnit, inches), marks.c_str());
  return text;
}
