#pragma once
// What the Cylinder panel shows and applies, without a window: the cylinder's diameter
// (XOptions.CylDiam), its circumference, and the real X and Y steps of the engraving grid on
// its surface. A Y motor step turns the cylinder by 2π / YStepsRound; one cell along the
// circumference takes at most 255 of them, so a coarse step on a thin cylinder is shorter on
// the surface than across it.

#include <string>

// The diameter edit's range in millimetres.
constexpr double CYL_DIAM_MIN_MM = 5.0;
constexpr double CYL_DIAM_MAX_MM = 1500.0;

// The Y step on the surface in millimetres for a cell pitch of cellMm: the arc of the motor
// steps one cell takes, at most 255 of them. 0 without a diameter or a step count.
double CylYStepMm(double diamMm, int stepsRound, double cellMm);

// The four values the panel shows, in millimetres.
struct TCylValues {
  double Diameter = 0;
  double Circumference = 0;
  double StepX = 0;
  double StepY = 0;
};
// From the options and the current layer's material (a cell pitch of 0 without a layer).
TCylValues CurrentCylValues();

// A length in the display unit, "%.3lf".
std::string FormatCylLength(double mm);

// The typed diameter in the display unit: inside the edit's range it becomes CylDiam (true);
// anything else leaves it (false).
bool ApplyCylDiameter(const std::string& text);
