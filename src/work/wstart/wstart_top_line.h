#pragma once
// The top line of the engraving start dialog: what will be engraved (laser or needle, selected
// tones, a vector or raster layer) and from where (a selected range of toolpath lines, the whole
// picture or the work region, with the mask, from a later frame).

#include <string>

#include "work/frame/work_frame.h"

struct TWStartTopLineFacts {
  bool Laser = false;
  bool TonesLayer = false;  // the current layer engraves its selected tones only
  bool VectorLayer = false;
  bool Selection = false;                 // only the selected lines of the toolpath are worked
  int SelFirstLine = 0, SelLastLine = 0;  // the selected range, 0-based
  bool SelectionEmpty = true;             // the main frame's selection rectangle
  bool MaskUsed = false;                  // the layer has a mask picture and uses it
  int StartFrame = 1;
};

// The facts of the current layer, the toolpath and the frame for a dialog opened with req.
TWStartTopLineFacts GatherWStartTopLineFacts(const TWorkStartDlgRequest& req);

std::string MakeWStartTopLine(const TWStartTopLineFacts& f);
