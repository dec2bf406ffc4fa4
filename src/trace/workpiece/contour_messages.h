#pragma once
// Messages of reading and taking a workpiece contour file, by their string-table ids.

enum : int {
  MSG_CONTOUR_READ_ERROR = 724,     // "Error reading file, line %d"
  MSG_CONTOUR_NO_DATA = 725,        // "No data has read from file"
  MSG_CONTOUR_FEW_VERTICES = 726,   // "Number of vertices should be more than 3"
  MSG_CONTOUR_SELF_CROSSING = 728,  // "Contour lines are self crossing"
};
