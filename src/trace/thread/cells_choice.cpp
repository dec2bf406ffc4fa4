/*
 * Weighs a saving in time against two thresholds, absolute and relative, both of which it must
 * reach.
 */
#include "trace/thread/cells_choice.h"

namespace {

constexpr double kMinSavedMs = 300000;
constexpr double kMinSavedPercent = 5;

}  // namespace

TCellsChoice ChooseCells(double rowsMs, double cellsMs) {
  TCellsChoice c;
  c.SavedMs = rowsMs - cellsMs;
  // Rows of 10,000,000 ms against cells of 9,600,000 ms save 400,000 ms, but that is only 4 %, so
  // Keep stays false. The test for a positive saving comes first and ends the chain before the
  // division.
  c.Keep = c.SavedMs > 0 && c.SavedMs >= kMinSavedMs && c.SavedMs * 100 / rowsMs >= kMinSavedPercent;
  c.Slower = !c.Keep && c.SavedMs < 0;
  return c;
}
