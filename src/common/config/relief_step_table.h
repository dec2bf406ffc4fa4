#pragma once
// The relief's table of allowed scan steps bounds the scan-step keys of the configuration. The
// relief keeps the table (gRelief, surface/relief.h) and implements these two; the
// configuration rebuilds it from the motor steps in force before it reads those keys.

#include <vector>

// Rebuilds the table from the X and Y motor step lengths (1/16000 mm, after their divider
// codes), as TRelief::BuildStepTable does.
void BuildReliefStepTable(int xStep, int yStep);
// The allowed scan steps in millimetres, ascending; empty when none is allowed.
const std::vector<double>& ReliefStepTable();
