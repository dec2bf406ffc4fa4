#pragma once
// What the Work region panel does to the work region (gSelection): a typed distance moves the
// region, a typed width or height resizes it from its top-left corner, a typed proportion sets
// the proportional style's width : height; the style; centring. Each change goes through the
// main frame's selection rules (clipped to the workpiece or picture, the proportion kept, never
// under 1 mm), then the frames follow and a named layout counts as modified.

#include <string>

#include "common/math/rect.h"

// The panel's controls.
enum : int {
  IDC_WRGN_STYLE = 1058,
  IDC_WRGN_LEFT = 1062,
  IDC_WRGN_TOP = 1063,
  IDC_WRGN_WIDTH = 1065,
  IDC_WRGN_HEIGHT = 1066,
  IDC_WRGN_MAX_SIZE = 1067,
  IDC_WRGN_DESTROY = 1068,
  IDC_WRGN_PROP_W = 1069,
  IDC_WRGN_PROP_H = 1070,
  IDC_WRGN_RIGHT = 1076,
  IDC_WRGN_BOTTOM = 1079,
  IDC_WRGN_CENTER_X = 1867,
  IDC_WRGN_CENTER_Y = 1868,
  IDC_WRGN_LAYOUT_EDIT = 1899,
  IDC_WRGN_STYLE_LABEL = 2153,
  IDC_WRGN_SIZE_LABEL = 2154,
  IDC_WRGN_PROP_LABEL = 2155,
};

// Styles of the list 1058.
enum : int { WRGN_FREEHAND = 0, WRGN_PROPORTIONAL = 1 };

// The grid a workpiece value snaps to: 0.1 mm in the engraving layout view, else the current
// layer's step (times its cell multiplier for a combined layer).
int WRgnGridStep();

// What applying an edit did.
struct TRgnApplyResult {
  bool Stored = false;   // the region or a proportion was stored
  std::string Rewrite;   // when not empty, the edit's text to show instead of what was typed
};

// Applies the edit's text (ids above). Nothing changes when the rectangle comes out as it was,
// unless force is set; force is cleared once a change went through.
TRgnApplyResult ApplyRegion(int id, const std::string& text, bool& force);

// The style list's choice; the proportional style locks the stored proportion.
void SetRegionStyle(int style);
int GetRegionStyle();

// Centres a region that is not empty inside its workpiece or picture: across (X) or along (Y).
// A region larger than its object keeps its left (top) edge at 0.
void CenterRegion(bool across);
