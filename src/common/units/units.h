#pragma once
// Units and conversions. Lengths are integers in 1/16000 mm, feeds in mm per minute, and the
// controller executes a feed as the period of one motor step in ticks of its timer: 25000 ticks
// per millisecond on board family M (BoardIC 1), 24000 on the other family. Functions that take
// no options record use the main frame's XOptions and fall back to fixed values without one.

#include <string>

class TOptions;

// Fine length units per millimetre.
constexpr int FINE_PER_MM = 16000;
// Micrometres per millimetre: toolpaths and contours count their coordinates in micrometres.
constexpr double MKM_PER_MM = 1000.0;

// Lowers the feed to the feed of the shortest step period the record's board allows on its
// engraving X step (StepX after the X divider code, shifted back by gToolShiftDiff's X entry).
void LimitFeedToAccel(int& feed, const TOptions& o);

// How tool intensity values (impact amplitude or laser power) are shown and edited.
struct TAmpScale {
  int IsLaser = 0;
  int Scale = 1000;   // raw units per displayed unit
  int RawMin = 1000;  // lowest raw value
  int RawMax = 0;     // highest raw value
  double DispMin = 0, DispMax = 0;  // the same in displayed units
  std::string Format;               // printf format of displayed values
  int SnapStep = 10;                // raw units
  int PanelStep = 100;              // the step of the Materials panels, raw units
};
extern TAmpScale gAmpScale;

// Fills gAmpScale for laser power (flag set) or impact amplitude. The impact maximum is the
// largest magnet amplitude of XOptions' level-control record, 11500 without a main frame.
void SetAmpScale(bool laser);

// The step of lengths edited for vector layers, in 1/16000 mm: 0.1 mm, or 0.01 inch while
// inches are shown.
constexpr int VEC_EDIT_STEP_MM = 1600;
constexpr int VEC_EDIT_STEP_INCH = 4064;
extern int gVecEditStep;
