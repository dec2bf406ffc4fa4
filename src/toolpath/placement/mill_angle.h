#pragma once
// The angle of "Rotate path": typed in degrees counter-clockwise, any number of turns either way.

#include <string>

// The typed angle brought into [0, 360) degrees; false after message 838 when it is no number.
bool ReadMillAngle(const std::string& text, double& angle);
