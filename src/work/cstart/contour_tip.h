#pragma once
// Which point follows the contour of a contour move: the tool tip (0) or the sensor (1). The
// command block of the move carries the sensor choice, so that the controller offsets the
// outline by the sensor's place rather than the tool's.

// In milling the operator's choice (MillContTipOfs); in engraving the laser head's sensor when
// the laser is the tool; in relief scanning the tool tip.
int GetMachineOptFlag();
