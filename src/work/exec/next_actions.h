#pragma once
// What runs when a positioning move of a task has ended: the stored next action of the chain.

#include <cstdint>

enum : int32_t {
  NEXTACTION_NONE = 0,
  NEXTACTION_MPOSSTART = 1,        // the work command of the task
  NEXTACTION_MILLMSGCONTINUE = 2,  // the milling continue dialog
  NEXTACTION_REPEATPASS = 3,       // the second pass of a repeat pass
  NEXTACTION_MILLSCANSTART = 4,    // the scan-grid task in milling
  NEXTACTION_MILLSTART = 5,        // milling of the whole toolpath
  NEXTACTION_MILLSTART_SEL = 6,    // milling of the selection
  NEXTACTION_MILLSTARTPOINT = 7,   // milling from the run's start line
  NEXTACTION_MILLCONTOUR = 8,      // the contour run
  NEXTACTION_ENGR = 9,             // engraving
  NEXTACTION_TOUCH = 10,           // the surface touch
  NEXTACTION_PRESCAN_UP = 11,      // from the prescan lift to the start frame
  NEXTACTION_REPEAT_STARTFRM = 12, // a start from a frame again after a reference move
  NEXTACTION_SWTOOLCORR = 13       // report the tool-height correction
};

// The log name after "NEXTACTION_": "UNKNOWN" for 0 and for 14 or more.
const char* NextActionName(int32_t action);
