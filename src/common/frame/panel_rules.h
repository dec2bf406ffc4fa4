#pragma once
// The tool panels of the main frame by index, and the rule that decides which of them may be
// open in the current work mode and view.

enum : int {
  PANEL_WORK_REGION = 0,    // CWRgnDlg
  PANEL_TONES = 1,          // CTonesDlg: materials of raster layers
  PANEL_STONE = 2,          // CStoneDlgBar: the workpiece
  PANEL_CYLINDER = 3,       // CCylDlg
  PANEL_SURFACE = 4,        // CSurfDlg: the 3D surface scanner
  PANEL_FRAMES = 5,         // CFrameDlg
  PANEL_TONES_VEC = 6,      // CTonesVecDlg: materials of vector layers
  PANEL_LAYERS = 7,         // CLayerDlg
  PANEL_REMOTE = 8,         // CRemoteDlg
  PANEL_INPUT_CONTOUR = 9,  // CInpContDlg
  PANEL_MILL_MODEL = 10,    // no panel: only its place in the state file
  N_TOOL_PANELS = 11,
};

// What the rule reads.
struct TPanelContext {
  int Mode = 0;  // MD_ENGRAVE, MD_SURF, MD_MILL
  bool IsCylMode = false;
  bool LayoutView = false;   // the workpiece layout view is shown (never outside engraving)
  bool VectorLayer = false;  // the current layer is a vector layer
  // A machine command runs or starts, or the "Resume Job" dialog is open; and whether the
  // running job traces the contour (TR_CONT).
  bool Busy = false;
  bool RunningTracesCont = false;
  bool HasLayer = false;  // the layer table has a layer
  bool ScanGridLoaded = false;
  bool InputContourMode = false;
  bool FullScreen = false;
};

// The panel may be open. The 3D surface scanner panel is allowed exactly in relief scanning,
// the mode whose workflow only it offers. In full screen no panel is allowed.
bool IsPanelAllowed(int index, const TPanelContext& c);

// The materials panel that fits the current layer: 6 for a vector layer, else 1.
inline int MaterialsPanelFor(bool vectorLayer) {
  return vectorLayer ? PANEL_TONES_VEC : PANEL_TONES;
}
