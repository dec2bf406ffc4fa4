#pragma once
// The information bar's read-outs by control number, as the three work-mode layouts (102
// engraving, 232 relief scanning, 440 milling) number them.

enum : int {
  IDC_INFO_X = 1010,             // X
  IDC_INFO_PERCENT = 1013,       // done percentage
  IDC_INFO_Y = 1015,             // Y
  IDC_INFO_ELAPSED_HM = 1020,    // elapsed hours and minutes
  IDC_INFO_REMAINING_HM = 1023,  // remaining hours and minutes
  IDC_INFO_FRAME = 1025,         // frame number (engraving layout only)
  IDC_INFO_ELAPSED_S = 1026,     // elapsed seconds
  IDC_INFO_TOTAL_HM = 1036,      // total hours and minutes
  IDC_INFO_THIRD = 1038,         // the third coordinate
  IDC_INFO_RS_ERRORS = 1043,     // communication errors
  IDC_INFO_FEED = 1590           // feed (milling layout only)
};
