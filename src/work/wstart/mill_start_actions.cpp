/*
 * Carries out Start in the milling start dialog, in two stages. A scan form first passes
 * WStartMillStoreScan, which fills XOptions and sends the setup if the probe offsets changed;
 * WStartMillOnStart then settles the surface-level mode and the start position. In both, a false
 * or zero result leaves the dialog open.
 */
#include "work/wstart/mill_start_actions.h"

#include <mutex>

#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "document/layers/layer_queries.h"
#include "document/seams/scan_surface_services.h"
#include "link/modal/modal_mcmd.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "work/start/start_calls.h"
#include "work/wstart/scan_settings.h"
#include "work/wstart/zctl_mode.h"

namespace {

constexpr int MILL_MOVE_TO_WPZ = 1250;

}  // namespace

TScanProbeOfsKept KeepScanProbeOffsets() {
  const TScanProbeOfsRefs ofs = ScanProbeOffsets();
  return {*ofs.X, *ofs.Y};
}

int WriteScanSetup() {
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.LoadSetupFromOptions(XOptions);
  }
  return DoModalMCmd(MCMD_WRSETUP, MODAL_SHOW_ERROR, MX_PORT_OF_OPTIONS, -1);
}

bool WStartMillStoreScan(const TScanFields& fields, TScanProbeOfsKept& kept, int& badField,
                         const std::function<int()>& writeSetup) {
  if (!StoreScanSettings(fields, badField)) return false;
  const TScanProbeOfsKept now = KeepScanProbeOffsets();
  if (now.X == kept.X && now.Y == kept.Y) return true;
  if (!writeSetup()) return false;
  // Updated only after a successful write, so after a failed one the next Start still sees a
  // difference and writes again.
  kept = now;
  return true;
}

int WStartMillOnStart(const TWStartMillChoice& choice) {
  if (!choice.Scan) {
    // The mode is checked before it is stored, so a refused one leaves the options as they were.
    if (!CheckZCtlMode(choice.Mode)) return 0;
    XOptions.ZCtlMode = choice.Mode;
    if (IsCurLayerVector()) {
      if (IsEngraveMode() && IsLaserEngrave()) XOptions.IsLaserSetGapAuto = choice.Autofocus;
      ScanSurfaceServices().ShowScanSurface(XOptions.ZCtlMode == ZCTL_PRESCAN ? 1 : 0);
    }
  }
  if (!IsMillMode()) return IDYES;
  const int answer = StartCalls().CheckMillStartPos(true, choice.Scan, false);
  // Answers other than these two become 0, so the dialog cannot end with a value its caller does
  // not expect.
  return answer == IDYES || answer == MILL_MOVE_TO_WPZ ? answer : 0;
}
