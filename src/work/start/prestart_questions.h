#pragma once
// The switchable questions before a task starts. Each answers 1 (the task may go on) or 0 (it
// stops); a question whose condition does not hold, or whose IsShowWarn* switch is off, answers
// 1 without asking. A question is the warning with "Do not show this message again", whose box
// switches it off.

#include <cstdint>

class TLayer;

// Q1: the laser sensor's beam askew for engraving, or upright (contour) for a contour move or
// a surface scan.
int AskLaserSensorWarn(bool contourText);
// Q2: engraving without level control.
int AskNoLevelControl();
// Q3: the gap set by hand without automatic clearance.
int AskNoAutoClearance();
// Q4: a task continued on a machine without absolute coordinates may not fit its workpiece any
// more; the caller asks only there.
int AskResumeContinue();
// Q5..Q7 of a raster layer's start: only the selected tones, more than two line passes, cells.
int AskEngraveTones(const TLayer& layer);
int AskManyPasses(const TLayer& layer);
int AskCellMode(const TLayer& layer);
// Q8: the workpiece zero point moved more than 0.5 mm since the surface scan, or the scan grid
// keeps none.
int AskScanGridWpzShift();
// Q9: a surface profile exists but is not applied; Yes applies it, 0 only for Cancel.
int AskUseScanSurface();
// Q10: the laser's cooling sensor is off.
int AskLaserCoolingSensor();
// Q11: the laser distance sensor's offsets are both 0.
int AskSensorProbeOffsets();
// Q12: the milling scanner's probe offsets (micrometres) are both 0.
int AskScanProbeOffsets(int32_t probeOfsX, int32_t probeOfsY);
