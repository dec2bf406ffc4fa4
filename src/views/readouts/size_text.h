#pragma once
// The size text of the information bar (control 1214 "Picture size on workpiece"): what the
// current layer, the relief or the milling toolpath measures on the workpiece, in millimetres
// (one decimal) or inches (three decimals) as the options say.

#include <string>

// A width and height in 1/16000 mm, each rounded down to the placement quantum (1600 units,
// 0.1 mm; 4064 units, 0.01 inch, in inch mode): " %.1lf x %.1lf mm" or " %.3lf x %.3lf "".
std::string FormatPlacedSize(long long widthUnits, long long heightUnits, bool inches);
// Lengths in millimetres: " %.1lf x %.1lf mm" or the inch form with three decimals.
std::string FormatSizeMm(double widthMm, double heightMm, bool inches);
// A milling toolpath's extent in micrometres: X and Y extent, the depth below zero and the
// height above it (0 when the path does not pass zero that way).
std::string FormatToolpathSize(const int minMkm[3], const int maxMkm[3], bool inches);

// The text for what is shown now: in engraving the current layer (a raster picture's size, or
// the selection's when it belongs to that layer and is not too small; a vector layer's
// toolpath extent), in milling the loaded toolpath; empty when nothing is in use.
std::string MakeSizeText();
