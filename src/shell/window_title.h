#pragma once
// The main window's title: program, version and configuration, then in square brackets what
// the program is doing (work mode, tool, selection, cylinder), then the document and layer,
// and in engraving the material's method and step.
// "Vorblen 12.2A (1) [impact engraving] photo.bmp - dot - step 0.100 mm"

#include <string>

// What the title shows. GetTitleState fills the part the core owns; the main frame fills the
// document, layer, material and job details.
struct TTitleState {
  // ---- Filled by GetTitleState ----
  int Mode = 0;
  int IsLaserEngrave = 0;
  int LaserType = 0;  // 1 diode laser, else the CO2 tube
  int IsCylMode = 0;
  int IsInches = 0;
  // Work runs (IsWorkRunning with the resume flag) and the kind of its command.
  bool WorkRuns = false;
  int RunningMCmd = 0;

  // ---- Filled by the main frame ----
  bool InputContourMode = false;
  bool CurLayerVector = false;
  // The running milling job works a selected range of toolpath lines and does not trace the
  // contour.
  bool RunsLineSelection = false;
  // The second pass of an engraving runs.
  bool SecondPass = false;
  bool HasDocument = false;
  std::string DocTitle;  // the document's title with its extension
  bool IsLayoutDoc = false;
  std::string LayerName;  // the current layer's name
  bool AnyLayerModified = false;
  // The current layer's material: method (MtMode), step (CpStep, 1/16000 mm), CombM.
  int MtMode = 3;
  int CpStep = 0;
  int CombM = 2;
};

// The core's part of the state, read now.
TTitleState GetTitleState();
// The document's part: its file name, whether it is a layout, the current layer's name and
// material, and whether a layer changed since the last save. Nothing without a document or
// before it has a path.
void ReadDocTitle(TTitleState& s);

// The title for the state, with the running configuration's number.
std::string MakeFrameTitle(const TTitleState& s);
