#pragma once
// What the continue dialogs of a paused task show and accept: where the tool stands relative
// to the workpiece zero point, and the plunge speed of the milling resume with its limits.
// Lengths follow the display unit (inches with IsInches); Y on a cylinder is counted on its
// surface.

#include <cstdint>
#include <string>

#include "common/config/ini_state.h"
#include "link/wire/mx_state.h"

struct TWorkState;

// The engraving continue dialog's line: its printf format ("Frame: %d, coords: x = %.1lf,
// y = %.1lf %s") with the frame, the tool's X and Y from the zero point and the unit.
std::string FormatContinueEngrText(const std::string& format, int32_t frame, const TMxState& pos,
                                   const TWpz& zero);

// The milling resume point of the record (its saved position from its saved zero point, Y
// shown reversed): " X = …, Y = …, Z = … " and the unit, 3/3/4 decimals in mm, 4/4/5 in inches.
std::string FormatMillResumePoint(const TWorkState& ws);

// The plunge speed edit of the milling continue dialog, in mm/s (inch/s with inches): its
// arrow-key range, steps and format, and the value it shows for a speed in µm/s.
struct TMillZDownEdit {
  double Min = 0, Max = 0, Step = 0, CtrlStep = 0;
  std::string Format;
};
TMillZDownEdit MillZDownEdit();
std::string FormatMillZDown(int32_t speedMkmS);
// The unit beside the edit: "inch/s" (619) or "mm/s" (620).
std::string MillZDownUnitText();

// The plunge speeds the controller can run on Z, µm/s: the longest and shortest step period
// of the board, the lower limit at least 50 and the upper one at most the Z axis's MillVMax.
struct TMillZDownLimits {
  int32_t Lo = 0, Hi = 0;
};
TMillZDownLimits MillZDownLimits();
// The edit's text read in the unit shown and converted to µm/s; false for a text that is no
// number or a speed outside the limits (the dialog says 838 then).
bool ReadMillZDown(const std::string& text, int32_t& speedMkmS);
