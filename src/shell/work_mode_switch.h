#pragma once
// The parts of a work-mode switch that need no window: what each mode command asks for, the
// options of an engraving submode, the controller's setup brought to the submode, and the
// unfinished work of the old mode dropped. The main frame strings them together with its menus,
// bars, views and panels (shell/ui/main_frame_modes.cpp).

#include "common/config/ini_state.h"

// What a mode command does in the mode and submode in force.
enum class TModeStep {
  Nothing,     // the mode asked for is in force already
  SwitchMode,  // SetWorkMode to Mode with Laser, writing the setup when WriteSetup
  SwitchSub,   // SetEngraveSubmode to Laser inside engraving
};

struct TModeCommandPlan {
  TModeStep Step = TModeStep::Nothing;
  int Mode = 0;
  bool Laser = false;
  bool WriteSetup = false;
  // The laser engraver's default-options question comes first (impact to laser).
  bool AskLaserDefaults = false;
};

// The plan of command 33204, 33173, 32873 or 32874 in the mode (MD_*) and submode; Nothing for
// any other command.
TModeCommandPlan PlanModeCommand(int cmd, int mode, bool laser);

// The options of the engraving submode: IsLaserEngrave, the tool's axis shift against HStep,
// the amplitude scale, the active graph of the Materials panel (1 the power curve in laser, 0
// the amplitude curve in impact), the level-control preset, and ZCtlMode 0 in impact.
void ApplySubmodeOptions(bool laser);
// IsContNoAccel of the submode: on in laser unless both the laser scan and the laser level
// sensor are on; off in impact.
void ApplySubmodeContAccel(bool laser);

// Brings the controller's M_LASER bit to the submode: the setup is read, and written back from
// the options only when the bit differs. Without a usable machine port nothing is exchanged and
// the answer is 1. 0 when the read failed (its error shown by the command runner), else the
// write's result. No lock is held across the exchange.
int ExchangeSubmodeSetup(bool laser);

// What a switch leaves of the old mode's unfinished work: the work state with its files, the
// milling run's resume record, the scan grid with its file.
void DropOldModeWork();

// Each coordinate of the zero point below 0 becomes 0 in milling, and in engraving with
// absolute coordinates. True when one changed.
bool ClampZeroPointForMode(TWpz& zero, int mode);
