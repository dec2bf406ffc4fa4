#pragma once
// Where a milling program starts working: the lines a new zero point's lead-in depends on and
// the XY extent of the working part, for the shift and the placement dialogs.

#include <cstdint>

struct TGStartInfo {
  // The XY extent of the working commands' start and end points, micrometres.
  int32_t XMin = 0, XMax = 0, YMin = 0, YMax = 0;
  // Lines, -1 when none: the first G0 moving only Z to a positive height; the first G0 with an
  // X or Y word; the first G0 with an X or Y word that is not 0 (an absent word counts as not
  // 0); the first working line (G1, G2, G3 or G5); the line after the last working line.
  int FirstZRapidLine = -1;
  int FirstRapidXYLine = -1;
  int FirstNonZeroRapidXYLine = -1;
  int FirstWorkLine = -1;
  int LineAfterLastWork = -1;
  // The first working line is a G1 with a Z word and neither X nor Y.
  bool FirstWorkIsZOnlyG1 = false;
};
