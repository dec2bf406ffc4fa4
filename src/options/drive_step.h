#pragma once
// The drive step dialog's numbers: a motor step in mm and the screw step it makes with a
// 200-step motor, both ways.

#include <optional>
#include <string>

// The step (1/16000 mm) in mm, "%.6lf".
std::string DriveStepText(int step);
// The screw step of that step in mm, "%.1lf".
std::string ScrewStepText(int step);
// A screw step in mm as the step it needs, cut toward zero: 32..4800 (Z, axis 2: 32..3200).
std::optional<int> ScrewStepToDriveStep(const std::string& text, int axis);
