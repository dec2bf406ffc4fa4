#pragma once
// The relief grid of the 3D scanner mode. Only its table of allowed scan steps lives here so
// far: the steps a relief can be scanned with, in millimetres, ascending.

#include <vector>

struct TRelief {
  std::vector<double> StepTable;

  // Rebuilds the step table from the X and Y motor step lengths (1/16000 mm, after their
  // divider codes). With s the shorter of the two in millimetres, the table holds every
  // k × s up to 0.41 mm and each of those doubled repeatedly up to 30.01 mm; values within
  // 1e-4 mm of one already there are left out. A step longer than 0.41 mm still gives its own
  // series, so the table is never empty for a step length above 0.
  void BuildStepTable(int xStep, int yStep);
  void Reset();
};

extern TRelief gRelief;
