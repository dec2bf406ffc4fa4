#pragma once
// The velocity page's fields without its window: the speeds of manual moves per axis, the
// start velocities, the move to the next line, the delay after a move and the move around the
// contour, how each is shown and read, and the order in which OK reads them.

#include <optional>
#include <string>
#include <vector>

class TOptions;

enum TVelKind : int {
  VEL_LENGTH,       // mm/min in the display unit, 1..80000
  VEL_LENGTH_VMAX,  // the same, and not above the impact engraving's maximum X speed
  VEL_PERCENT,      // 1..99 percent
  VEL_START,        // mm/min as a whole number, 10..6000, never in inches
  VEL_DELAY         // ms as a whole number, 0..5000
};

struct TVelField {
  int Control;
  int TOptions::*Field;
  TVelKind Kind;
  double CtrlStep;  // the arrow step with Ctrl held in millimetres (the step is 1)
  double ArrowMax;  // the arrows' upper end in millimetres
};

// In the order OK reads them.
const std::vector<TVelField>& VelocityFields();

// The field's value as the page shows it.
std::string FormatVelField(const TVelField& f, const TOptions& o, bool inches);
// The typed text as the value to store, or nothing when it is refused; vmax is the limit of
// VEL_LENGTH_VMAX fields.
std::optional<int> ParseVelField(const TVelField& f, const std::string& text, bool inches,
                                 int vmax);
// The arrows' settings of a field: minimum, maximum, step, Ctrl step and format.
struct TVelArrows {
  double Min, Max, Step, CtrlStep;
  const char* Format;
};
TVelArrows VelFieldArrows(const TVelField& f, bool inches);
