#pragma once
// What the Work region panel shows and which of its controls are enabled, without a window.

#include <array>
#include <string>

// The texts of the six length edits (left, top, right, bottom, width, height), all empty when
// the panel shows no region, and of the two proportion edits.
struct TRgnTexts {
  std::array<std::string, 6> Lengths;
  std::string PropW, PropH;
};
// The length edits in the order of TRgnTexts::Lengths.
extern const std::array<int, 6> kRgnLengthEdits;
TRgnTexts CurrentRgnTexts();

// "Work region", then ", workpiece" or "  image" by the region's owner, then the unit.
std::string RegionTitle();

// What the enabling reads.
struct TWRgnState {
  bool Layout = false;         // engraving mode with the workpiece layout view
  bool Layers = false;         // the layer table holds a layer
  bool Free = false;           // no job, the Frames panel closed, no frame edit
  bool Transform = false;      // the layer table transforms images
  bool RegionEmpty = true;
  bool OwnerIsViewLayer = false;  // the region belongs to the layer (or layout) the view shows
  bool LayoutEditMode = false;
  bool Proportional = false;
};
TWRgnState CurrentWRgnState();

struct TWRgnEnabling {
  bool Style = false;        // the list 1058
  bool Lengths = false;      // the six length edits, Center X/Y and the label 2154
  bool StyleLabel = false;   // 2153
  bool Destroy = false;
  bool MaxSize = false;
  bool LayoutEdit = false;   // the toggle 1899
  bool LayoutEditShown = false;
  bool Proportion = false;   // 1069, 1070 and the label 2155
};
TWRgnEnabling WRgnEnabling(const TWRgnState& s);

// The length edits' option bits (NUMEDIT_*): always the arrow keys; snapping to the current
// layer's step except for a workpiece region edited in the layout view.
unsigned RgnEditOptions(bool onLayout);
