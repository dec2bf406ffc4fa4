#pragma once
// Reading a DXF drawing into one of three results: the milling program written beside it and
// loaded as the toolpath, the drawing's polylines as a workpiece contour, or a vector path split
// by colour. The drawing's anchor chosen in the settings (or its left bottom corner for a
// contour) becomes the workpiece zero. The read runs on the user-interface thread; Esc stops it.

#include <string>
#include <vector>

#include "common/math/geometry.h"
#include "document/vectors/vector_path.h"
#include "toolpath/dxf/dxf_bounds.h"

struct TReadDxfOutput {
  // Contour mode, which goes first: the polylines' vertices are appended here.
  std::vector<Txy>* Contour = nullptr;
  // G-code mode: the program goes to a temporary file beside this name and takes the name only
  // when complete; it is then read into the toolpath.
  std::string GCodePath;
  // Vector mode: the drawing as a path split into colour layers (the layer table's colour map).
  TVecPath* VecPath = nullptr;
  // Vector mode: the drawing's bounds in micrometres before its zero was moved when the option
  // IsDxfOrigXY0 is on, else empty.
  TRect* Bounds = nullptr;
  // The drawing's bounds after its zero was moved, when wanted.
  TDxfBounds* Extent = nullptr;
  bool UseG5 = true;  // cubic splines written as G5 curves where they can
  bool Sort = true;   // the records ordered along a short tool travel
};

// Reads the drawing into the output the request names; the toolpath is emptied first. Returns
// 0, or a code of the toolpath error table (or the toolpath reader's) after telling the
// operator: Esc (12) on the status bar, any other in a message. An error leaves the toolpath
// empty and an existing program under the G-code name as it was.
int ReadDxf(const std::string& dxfPath, const TReadDxfOutput& output);
