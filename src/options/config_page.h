#pragma once
// The machine configuration page apart from its window: its own copy of the options' edit
// copy, the model chosen and the choices still owed (shown as "Select..." and blocking OK),
// what each choice does to the copy, and the machine fields OK writes back.

#include "common/options/options_record.h"

// The page's choice buttons by their numbers.
enum : int {
  IDC_CFG_MODEL = 19,
  IDC_CFG_POWER = 20,
  IDC_CFG_STEP_X = 21,
  IDC_CFG_STEP_Y = 22,
  IDC_CFG_STEP_Z = 23,
  IDC_CFG_DRIVE_A = 24,
  IDC_CFG_DRIVES = 25,
  IDC_CFG_BOARD = 26,
  IDC_CFG_LASER_SENSOR = 27,
  IDC_CFG_TOOL_SENSOR = 28,
  IDC_CFG_INVERTER = 29,
  IDC_CFG_LASER_TYPE = 30,
  IDC_CFG_DIV_X = 2008,
  IDC_CFG_DIV_Y = 2009,
  IDC_CFG_DIV_Z = 2010,
  IDC_CFG_READ = 6
};

class TConfigPage {
 public:
  // The page on a copy of the record; with markModel the model is a choice still owed.
  TConfigPage(const TOptions& edit, bool markModel);

  const TOptions& Rec() const { return Record; }
  TOptions& Rec() { return Record; }
  int Model() const { return ModelChosen; }
  bool MarkModel() const { return MarkedModel; }
  bool MarkStepX() const { return MarkedStepX; }
  bool MarkStepZ() const { return MarkedStepZ; }
  bool MarkInverter() const { return MarkedInverter; }
  // Mill-capable: no model, special, or a mill; laser-capable: no model, special, or a laser.
  bool MillCapable() const;
  bool LaserCapable() const;

  // Board index 0..3 (K31, K32, M31, M32): another board brings its dividers, switches and
  // motor-drive defaults; family K owes no inverter.
  void ChooseBoard(int index);
  void ChooseModel(int model);
  void ChoosePower(int pwr);
  // A step of the axis (a preset or one typed in the drive step dialog): the axis no longer
  // owes its step and takes the largest divider the step allows.
  void ChooseStep(int axis, int step);
  // Code 1..4 of the axis' divider.
  void ChooseDivider(int axis, int code);
  // Drive types 0..2 with their motor-drive defaults.
  void ChooseDriveType(int type);
  // After the motor drive page edited the record's drives.
  void DrivesEdited();
  void ChooseDriveA(bool yes);
  void ChooseLaserSensor(bool yes);
  void ChooseLaserType(int type);
  void ChooseToolSensor(int type);
  // -1 turns the inverter off; 0.. takes that model of the record's list.
  void ChooseInverter(int model);

  // What a board of family K cannot have (laser sensor 27, tool height sensor 28, inverter 29)
  // is switched off; true when the record's board is of family K and the button is one of
  // those, or the motor drives (25), which family K does not choose.
  bool RefusedOnBoardK(int button);

  // The controller's setup read into the page.
  void TakeSetup(const TSetupState& s);
  // The board the controller reported, taken without marks, before its setup is read again.
  void TakeMachineBoard(int boardIC, int driveIC);

  // The first button whose choice is still owed (model, step X, step Z, and the inverter of a
  // mill), 0 when OK may go on.
  int FirstOwedChoice() const;
  // The machine fields into the edit copy.
  void WriteMachineFields(TOptions& edit) const;

 private:
  void Fit();

  TOptions Record;
  int ModelChosen = 0;
  bool MarkedModel = false;
  bool MarkedStepX = false;
  bool MarkedStepZ = false;
  bool MarkedInverter = false;
};
