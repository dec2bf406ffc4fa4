/*
 * Turns the start dialog's choices into option values and worker-thread state. The auto-clearance
 * option is picked by tool, so storing and checking go through the same pointer. Start stores
 * first and checks afterwards, and it drops the saved work state only when nothing refused. The
 * expected start position is shared with the machine thread and is written under the work lock.
 */
#include "work/wstart/wstart_actions.h"

#include <climits>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/log/log.h"
#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "document/seams/scan_surface_services.h"
#include "document/work_layers/work_layer_sequence.h"
#include "link/worker/work_thread.h"
#include "work/finish/finish_work_state.h"
#include "work/wstart/zctl_mode.h"

namespace {

enum : int { WSTART_MSG_NEED_AUTO_CLEARANCE = 1201, WSTART_CAPTION_WARNING = 811 };

// Stores nothing outside engraving mode, where the option pointer is null.
void StoreAutoClrn(bool on) {
  if (int* option = WStartAutoClrnOption()) *option = on ? 1 : 0;
}

}  // namespace

int* WStartAutoClrnOption() {
  if (!IsEngraveMode()) return nullptr;
  return IsLaserEngrave() ? &XOptions.IsLaserSetGapAuto : &XOptions.IsSetAutoClrn;
}

bool ApplyWStartFocusRule(int mode) {
  const TOptions& o = XOptions;
  const bool sensor = o.IsLaserEngrave ? o.IsLdLevelLaser : o.IsLdLevelImpact;
  if (o.IsLaserScan && sensor && mode != ZCTL_OFF) {
    // The option is cleared at once, not only on Start; when the rule does not apply, its value is
    // left alone.
    XOptions.IsSetFocusAtWpz = 0;
    return false;
  }
  return true;
}

bool IsWStartSensorOffered(int mode) {
  return mode == ZCTL_OFF && IsLaserEngrave() && XOptions.IsLaserScan && XOptions.IsLdLevelLaser;
}

void FixWStartCheckPos() {
  std::lock_guard lock(gWorkThread.WorkLock);
  const TMxState& s = gWorkThread.Results.MCmdEndCoords.State;
  gWorkThread.Command.ExpectedStartPos[0] = s.X;
  gWorkThread.Command.ExpectedStartPos[1] = s.Y;
  gWorkThread.Command.ExpectedStartPos[2] = s.Z;
}

void ClearWStartCheckPos() {
  std::lock_guard lock(gWorkThread.WorkLock);
  // INT_MAX in X alone marks the position as cleared; Y and Z keep their old values.
  gWorkThread.Command.ExpectedStartPos[0] = INT_MAX;
}

bool WStartOnStart(const TWStartChoice& choice) {
  if (const int* option = WStartAutoClrnOption()) {
    StoreAutoClrn(choice.AutoClrn);
    // With auto clearance off, a repeated pass or a further work layer refuses the start; a single
    // pass over the last layer goes on.
    if (!*option && (XOptions.IsRepeatPass || (gLayers && GetNextWorkLyr()))) {
      ErrorWinId(WSTART_MSG_NEED_AUTO_CLEARANCE, WSTART_CAPTION_WARNING);
      return false;
    }
  }
  XOptions.ZCtlMode = choice.Mode;
  XOptions.IsSetFocusAtWpz = choice.FocusAtWpz ? 1 : 0;
  if (!CheckZCtlMode(choice.Mode)) return false;
  // Prescan passes 1; sensor control and "off" pass 0.
  ScanSurfaceServices().ShowScanSurface(choice.Mode == ZCTL_PRESCAN ? 1 : 0);
  DestroyWorkState(true);
  if (IsLogOn()) gWorkThread.LogUi(("CDlgWStart clicked Yes: " + choice.TopLine + "\n").c_str());
  return true;
}

void WStartOnCancel(bool autoClrn) {
  StoreAutoClrn(autoClrn);
  ClearWStartCheckPos();
}
