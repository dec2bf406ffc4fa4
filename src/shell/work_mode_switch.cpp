/*
 * Supplies the steps of a work-mode switch for the main frame to put in order. PlanModeCommand
 * only decides and changes nothing; the other functions act on XOptions, the controller's setup,
 * the old mode's leftovers or a zero point. ExchangeSubmodeSetup builds the block it writes from
 * XOptions, so the submode's options should be applied before it.
 */
#include "shell/work_mode_switch.h"

#include <mutex>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"
#include "common/units/units.h"
#include "link/modal/modal_mcmd.h"
#include "link/ports/mx_port_check.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "materials/tones/tones_state.h"
#include "shell/command_ids.h"
#include "surface/grid/scan_grid.h"
#include "work/start/start_helpers.h"
#include "work/wstate/work_state_load.h"

TModeCommandPlan PlanModeCommand(int cmd, int mode, bool laser) {
  TModeCommandPlan plan;
  switch (cmd) {
    case ID_MODE_IMPACT:
    case ID_MODE_LASER: {
      const bool wantLaser = cmd == ID_MODE_LASER;
      // These two are filled in even when the step stays Nothing, so the caller must look at Step
      // first.
      plan.Laser = wantLaser;
      plan.WriteSetup = true;
      if (mode != MD_ENGRAVE) {
        plan.Step = TModeStep::SwitchMode;
        plan.Mode = MD_ENGRAVE;
      } else if (laser != wantLaser) {
        plan.Step = TModeStep::SwitchSub;
        plan.Mode = MD_ENGRAVE;
        // Asked only when going from impact to laser inside engraving; coming from milling to
        // laser is a SwitchMode without the question.
        plan.AskLaserDefaults = wantLaser;
      }
      return plan;
    }
    case ID_MODE_MILLING:
    case ID_MODE_RELIEF_SCAN: {
      const int wanted = cmd == ID_MODE_MILLING ? MD_MILL : MD_SURF;
      if (mode != wanted) {
        plan.Step = TModeStep::SwitchMode;
        plan.Mode = wanted;
      }
      return plan;
    }
    default:
      return plan;
  }
}

void ApplySubmodeOptions(bool laser) {
  XOptions.IsLaserEngrave = laser ? 1 : 0;
  GetAxisShiftDiff(XOptions.HStep, laser ? XOptions.HStepLaser : XOptions.HStepImpact,
                   gToolShiftDiff);
  SetAmpScale(laser);
  SetActiveGraphValue(laser ? 1 : 0);
  XOptions.SelectZCtlPreset();
  // Cleared after SelectZCtlPreset, so that impact ends with 0 whatever the preset chose.
  if (!laser) XOptions.ZCtlMode = 0;
}

void ApplySubmodeContAccel(bool laser) {
  // The whole condition selects 1 or 0. In laser, IsLaserScan 1 with IsLdLevelLaser 0 gives 1, and
  // both on give 0; impact gives 0.
  XOptions.IsContNoAccel =
      laser && !(XOptions.IsLaserScan != 0 && XOptions.IsLdLevelLaser != 0) ? 1 : 0;
}

int ExchangeSubmodeSetup(bool laser) {
  if (!CheckMxPort(true)) return 1;
  if (!DoModalMCmd(MCMD_RDSETUP, MODAL_SHOW_ERROR | MODAL_MAGNET_CHECK, MX_PORT_OF_OPTIONS, -1))
    return 0;
  {
    // The inner block limits the lock to the comparison and the change of Setup; it is released
    // before the write command runs.
    std::lock_guard lock(gWorkThread.WorkLock);
    const bool isSet = (gWorkThread.Setup.Flags & M_LASER) != 0;
    // The controller already agrees, so the write is skipped and the answer is success.
    if (isSet == laser) return 1;
    // The block written is the options' own, whose M_LASER follows IsLaserEngrave; the bit is
    // set as the submode wants all the same, whatever the options say.
    gWorkThread.LoadSetupFromOptions(XOptions);
    if (laser)
      gWorkThread.Setup.Flags |= M_LASER;
    else
      gWorkThread.Setup.Flags &= ~static_cast<uint32_t>(M_LASER);
  }
  return DoModalMCmd(MCMD_WRSETUP, MODAL_SHOW_ERROR, MX_PORT_OF_OPTIONS, -1);
}

void DropOldModeWork() {
  DestroyWorkState(1);
  ResetVectorCtl();
  gScanGrid.Close(true);
}

bool ClampZeroPointForMode(TWpz& zero, int mode) {
  // In engraving with relative coordinates a negative zero point is legitimate and stays.
  if (mode != MD_MILL && !(mode == MD_ENGRAVE && XOptions.IsAbsCoords)) return false;
  const TWpz before = zero;
  for (int* v : {&zero.X, &zero.Y, &zero.Z}) {
    if (*v < 0) *v = 0;
  }
  // (-5, 10, -1) becomes (0, 10, 0) and gives true; a point without negatives gives false.
  return !(zero == before);
}
