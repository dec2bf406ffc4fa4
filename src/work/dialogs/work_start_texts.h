#pragma once
// What the engraving start dialog tells the operator before the machine moves: where the
// machine stands, the workpiece zero point, where the picture lies on the workpiece, and the
// frame the work starts from with its point on the machine, all in the display unit.

#include <string>

#include "work/frame/work_frame.h"

struct TWorkStartDlgTexts {
  std::string Title;      // "Move start, mm" or ", inch"
  std::string Position;   // where the last machine command left the machine, with a remark
                          // when that is the workpiece zero point
  std::string WZero;      // the workpiece zero point
  std::string Offset;     // the current layer's place on the workpiece
  bool OffsetEnabled = false;  // greyed while the picture lies at (0, 0)
  std::string StartFrame; // the start frame and its start point (without a point when the
                          // frame cannot be found)
};

TWorkStartDlgTexts MakeWorkStartDlgTexts(const TWorkStartDlgRequest& req);
