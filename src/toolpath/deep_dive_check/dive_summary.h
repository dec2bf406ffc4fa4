#pragma once
// The outcome of a deep-dive check run as the status bar and the result dialog show it, taken
// from the checker once the run has succeeded. Lengths in 1/16000 mm.

#include <string>

struct TDiveSummary {
  int ZLimit = 0;           // the depth limit
  int LineStep = 0;         // the Y distance between neighbouring relief lines
  int XYFeed = 0;           // mm/min
  int LinkDives = 0;        // kind 1, "Next line Y moves"
  int LinePassDives = 0;    // kind 2, "Line passes"
  int SingleLineDives = 0;  // kind 3, "Single lines"
  int TotalDives = 0;
  int MaxDepth = 0;       // depth of the deepest dive, positive
  int MaxDepthLine = -1;  // the toolpath line of the deepest dive, -1 none
};

// "Dives deeper than %.1lf mm: %d. %sStep: %.3lf mm." (1089), with the deepest dive's depth
// and line (1088) when there is a dive.
std::string FormatDiveSummary(const TDiveSummary& s);
