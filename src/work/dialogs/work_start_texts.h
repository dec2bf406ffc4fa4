#pragma once
// What the engraving start dialog tells the operator before the machine moves: where the
// machine stands, the workpiece zero point, and the frame the work starts from with its point
// on the machine, all in the display unit.

#include <string>

#include "work/frame/work_frame.h"

struct TWorkStartDlgTexts {
  std::string Title;      // "Move start, mm" or ", inch"
  std::string Position;   // where the last machine command left the machine
  std::string WZero;      // the workpiece zero point
  std::string StartFrame; // the start frame and its start point (without a point when the
                          // frame cannot be found)
};

TWorkStartDlgTexts MakeWorkStartDlgTexts(const TWorkStartDlgRequest& req);
