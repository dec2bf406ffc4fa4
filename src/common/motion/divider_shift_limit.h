#pragma once
// How far an axis's step divider may go: a divided step must stay at least 48 units
// (3 micrometres) long, and the controller board has its own limit per axis.

class TOptions;

// The largest divider code for axis 0..2 of the record: n from 4 down while the step length
// shifted right by n is below 48 (at least 1), and at most the board's code for the axis.
// 0 for another axis.
int GetMaxDividerShift(const TOptions& o, int axis);
