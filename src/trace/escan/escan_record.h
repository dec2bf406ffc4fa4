#pragma once
// The edge-scan record gEScan: the points the controller reported while it circled the
// workpiece's edge, what the display made of them so far (contour length and speed, the region
// covered, whether the contour has closed), and the cleaned contour once it is made. It exists
// while the edge-scan mode is on. The work thread appends points and counts them in NPoints
// under the work lock; everything else belongs to the user-interface thread.

#include <cstdint>
#include <vector>

#include "common/math/rect.h"
#include "trace/escan/escan_point.h"

struct TOptions;

struct TEScan {
  int ShiftX = 0, ShiftY = 0;
  // Scan step lengths (1/16 micrometre) and the larger of the two.
  int ScanStepX = 0, ScanStepY = 0;
  int StepMax = 0;
  std::vector<TEScanPt> Points;  // room for ESCAN_MAX_POINTS
  int NPoints = 0;
  // Indices of the records of the cleaned contour, in order; empty until made.
  std::vector<int> Order;
  int NOrder = 0;
  int IsArCircOverflow = 0;
  int IsContClosed = 0;
  int NArCirc = 0;  // records the display has taken in
  int Rc = 0;       // scan circle radius, scan steps
  int RcMax = 0;
  int NOff = 0, NRemoved = 0;
  // The box of every scan circle taken in so far; meaningless while NArCirc is 0.
  TRect Rect;
  Txy Pos, PosPrev;
  int CircX = 0, CircY = 0, CircR = 0;
  int16_t State = 0;
  int WorkTime = 0;  // ms, set when the command ends
  double LastSeg = 0;
  double Lcont = 0;  // mm
  double Vcont = 0;  // mm/s
};

// The edge scan in progress or finished; null while the mode is off.
extern TEScan* gEScan;

// The scan shift of a configured step length (1/16 micrometre per motor step): how often it
// halves while the half stays at least 100, at most 4 times.
int GetScanShift(int stepLen);
// Fills a new record for axes of those configured step lengths and the edge-scan options.
void InitEScan(TEScan& e, int stepLenX, int stepLenY, const TOptions& o);
