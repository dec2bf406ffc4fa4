#pragma once
// The scan steps a relief may be scanned with follow from the motor step lengths alone. The
// configuration bounds its scan-step keys with them and the relief scans with them, so the one
// table both read lives here, below both.

#include <vector>

struct TReliefStepTable {
  // The allowed scan steps in millimetres, ascending; empty when none is allowed.
  std::vector<double> Steps;

  // Rebuilds the table from the X and Y motor step lengths (1/16000 mm, after their divider
  // codes). With s the shorter of the two in millimetres, the table holds every k × s up to
  // 0.41 mm and each of those doubled repeatedly up to 30.01 mm; values within 1e-4 mm of one
  // already there are left out. A step longer than 0.41 mm still gives its own series, so the
  // table is never empty for a step length above 0.
  void Build(int xStep, int yStep);
  void Reset();
};

// The table in force: the configuration rebuilds it from the motor steps in force before it
// reads the scan-step keys, and the main frame once the configuration is read.
extern TReliefStepTable gReliefStepTable;
