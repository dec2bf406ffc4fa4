#pragma once
// The mill-scanner settings a surface scan starts with, as the scan dialog edits them: its
// numeric fields with their display formats, ranges and arrow steps in millimetres or inches,
// the probe offsets of the sensor fitted, storing the typed texts field after field, and the
// reset to the defaults.

#include <cstdint>
#include <string>

// The numeric fields by their control numbers.
enum : int {
  SCAN_EDIT_STEP = 1608,
  SCAN_EDIT_EDGE = 2098,
  SCAN_EDIT_SPEED = 1610,
  SCAN_EDIT_PRESS_DOWN = 1614,
  SCAN_EDIT_OFS_X = 1600,
  SCAN_EDIT_OFS_Y = 1602
};
constexpr int SCAN_EDIT_COUNT = 6;

// How one numeric field shows and steps its value in the display unit.
struct TScanEditParams {
  int Id = 0;
  const char* Format = "";
  double Min = 0, Max = 0;
  double Step = 0, CtrlStep = 0;
};

// The scan grid step's arrow step: the largest whole number of Y motor steps not above 0.4 mm,
// in micrometres.
int ScanStepQuantumMkm();

// The field's display in the unit in force (IsInches).
TScanEditParams GetScanEditParams(int id);

// The two options that hold the probe offsets (micrometres) of the sensor that scans: the
// milling scanner in milling; else the laser distance sensor while it levels the tool in use;
// else the CO2 or diode laser's scanning offsets.
struct TScanProbeOfsRefs {
  int* X = nullptr;
  int* Y = nullptr;
};
TScanProbeOfsRefs ScanProbeOffsets();

// The texts of the fields, in the unit in force.
struct TScanFields {
  std::string Step, Edge, Speed, PressDown, OfsX, OfsY;
  bool Dir2 = false;  // "Bidirectional X movement"
};
TScanFields ScanFieldsFromOptions();

// Stores the fields in the options in their order. A text that does not read as a number or
// lies outside its range shows "Wrong value, please correct" and ends the storing with 0; the
// fields before it stay stored, and badField names it. With a laser distance sensor the
// press-down is not stored. Last, both offsets at 0 must be confirmed: 0 when declined.
int StoreScanSettings(const TScanFields& fields, int& badField);

// "Reset mill scanner settings?" (No preselected); Yes brings back the defaults of the scan
// step, both scan speeds, the direction and the press-down, and in milling the milling
// scanner's offsets (the last three the controller's defaults); the workpiece edge and the
// laser's offsets stay. True when reset.
bool AskResetScanSettings();
