#pragma once
// What relief scanning reads out of the open relief: the size text of the information bar
// (control 1214) and the status bar's read-out of the cell under the mouse (pane 33197).

#include <string>

class TRelief;

// " %.1lf x %.1lf x %.1lf mm" (three decimals and the inch mark in inches): (columns - 1) and
// (rows - 1) times the scan step, and the height span. Empty without an open relief.
std::string MakeReliefSizeText(const TRelief& relief, double stepMm, bool inches);

// The cell (x, y) of the picture, rows from the top: "%.1lf : %.1lf : %d/%.3lf %s" in
// millimetres ("%.3lf : %.3lf : %d/%.4lf %s" in inches) of x and y times the step, the value
// -abs(h), its height in the length unit and the cell's marks: "x" for a masked cell (value 0),
// else "i" for an interpolated value and " m" for the detail mask. Empty off the grid or without
// an open relief.
std::string MakeReliefReadOut(const TRelief& relief, int x, int y, double stepMm, bool inches);
