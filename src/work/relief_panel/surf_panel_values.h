#pragma once
// The "3D Surface scanner" panel apart from its window: its two edits (the largest Z travel of
// the sensor and the Z feed of the scan), what they take typed and stepped, its Reset, whether
// its buttons may act and the share of detail-masked points it shows.

#include <string>

enum class TSurfEdit { MaxZMove, ZVelocity };

// What an edit shows and takes, in millimetres (mm/min for the feed).
struct TSurfEditRule {
  const char* FormatMm;
  const char* FormatInch;
  double Step, CtrlStep;          // the arrows' steps in the display unit, mm
  double StepInch, CtrlStepInch;  // the same in inches
  double ArrowMin, ArrowMax;      // where the arrows stop
  double TypedMin, TypedMax;      // what a typed value may be
};
const TSurfEditRule& SurfEditRule(TSurfEdit edit);

// The option's value in the display unit, in the edit's format.
std::string FormatSurfEdit(TSurfEdit edit);
// A typed text (display unit): stored when it is a number inside the typed range (the feed
// rounded to whole mm/min); true when stored. Anything else changes nothing.
bool ApplySurfEditText(TSurfEdit edit, const std::string& text);
// A value the arrows reached (display unit): limited to the arrows' range and stored as a typed
// value is.
void ApplySurfEditStep(TSurfEdit edit, double shown);

// Reset's values: Max Z move 60.0 mm, Z velocity 400 mm/min, the mask shown.
void ResetSurfPanelOptions();

// The work lock's flags: a thread runs, a start is pending or the remote keyboard lives.
bool IsReliefWorkBusy();
// The relief layer has a picture.
bool HasReliefPicture();
// The relief layer has a picture and the relief has no void points left.
bool IsReliefReady();
// "Start..." may scan: nothing runs, no Mask dialog, the relief is ready, the mask is shown and
// half the scan step is one of the table's.
bool CanStartReliefScan(bool maskDlgOpen);

// "(%.1lf%%)" (string 178) of detail points against the unmasked ones; 0 % without a relief
// or unmasked points.
std::string DetailPercentText(int detailPoints);
