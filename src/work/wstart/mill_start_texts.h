#pragma once
// What the milling start dialog shows apart from its window: its caption and information line by
// its form, which of its controls show and which can be used, the workpiece zero point and the
// tool's position from it in the display unit, and the scan area and layers its buttons name.

#include <string>

#include "common/config/ini_state.h"
#include "link/wire/mx_state.h"
#include "work/frame/work_frame.h"

// The facts the dialog's layout follows.
struct TWStartMillFacts {
  TMillStartForm Form = TMillStartForm::Normal;
  bool Mill = true;           // the milling work mode
  bool LaserScan = false;     // a laser distance sensor is fitted (IsLaserScan)
  bool LaserEngrave = false;  // the laser head engraves
  bool VectorLayer = false;   // IsCurLayerVector
  int SelFirstLine = 0, SelLastLine = 0;  // the toolpath's selected lines, 0-based
};
TWStartMillFacts GatherWStartMillFacts(TMillStartForm form);

struct TWStartMillLayout {
  std::string Caption;
  std::string Info;
  bool ShowScanArea = false;     // "Scan area:" and its button
  bool ShowLayers = false;       // "Layers:" and its button
  bool ShowSurfaceLevel = false; // "Surface level:" and its button
  bool ShowPressDown = false;    // the press-down field, label and unit
  bool ShowAutofocus = false;    // "Autofocus", shown and usable together
  bool ShowWpzButton = false;    // "Workpiece zero point..." and "(refer to workpiece zero)"
  bool RefNoteEnabled = false;   // "(refer to workpiece zero)"
  bool ScanEnabled = false;      // every scan field, label and button
  bool ProbeEnabled = false;     // the probe offset fields
  bool EngraveScan = false;      // a surface scan in engraving: the scan area can be chosen
};
TWStartMillLayout MakeWStartMillLayout(const TWStartMillFacts& f);

// The point template of the zero point and tool lines.
constexpr const char* WSTART_MILL_POINT_FORMAT = " x = %.3lf, y = %.3lf, z = %.3lf";

// The tool's position from the zero point in machine steps; the displayed Y runs opposite to
// the machine's, so a tool below the zero point on the machine shows a positive Y.
TWpz MillToolFromZero(const TMxState& tool, const TWpz& zero);
// A point in machine steps as the template shows it, in millimetres or inches.
std::string FormatMillPoint(const std::string& format, const TWpz& steps);

// The scan area's and the layers' texts ("image", "work region", "workpiece"; "Visible" ...).
constexpr int SCAN_AREA_COUNT = 3;
constexpr int SCAN_LAYERS_COUNT = 5;
std::string ScanAreaText(int mode);
std::string ScanLayersText(int mode);
// The scan area the menu lets the operator pick: the image always, the work region in
// engraving with a drawn work region, the workpiece in engraving.
bool IsScanAreaSelectable(int mode);
// In engraving a drawn work region becomes the scan area, and without one the work region no
// longer is.
void AdjustScanAreaToSelection();
