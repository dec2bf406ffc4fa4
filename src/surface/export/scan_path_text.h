#pragma once
// A relief's cells as a text trajectory: X Y Z in mm, one point a line, the rows walked as a
// serpentine from the last row up.

#include <string>

#include "surface/export/stl_export.h"

class TRelief;

// Writes the trajectory under a temporary name and renames it over the path when complete;
// 1 on success, 0 when the file cannot be written (no message).
int WriteScanPathText(const TRelief& relief, const std::string& path, TStlProgress progress);
