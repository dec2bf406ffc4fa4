/*
 * Backs the zero point dialog: it formats the frame's points and carries its actions to the frame
 * and the controller. TWpzDlgState holds one flag between the calls: an edit or a restore sets it,
 * taking the machine's position clears it, and exit asks to send the point only when it is set.
 * Controller calls come after the port check, and what a query brought is read from gWorkThread
 * under its lock. Moves start only in MoveForWpzDlgResult, from the dialog's result.
 */
#include "work/wpz/wpz_ref_dlg.h"

#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/units/display_units.h"
#include "common/units/step_units.h"
#include "document/layers/layer_table.h"
#include "document/work_layers/work_layer_sequence.h"
#include "link/modal/modal_mcmd.h"
#include "link/ports/mx_port_check.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "work/exec/next_actions.h"
#include "work/frame/work_frame.h"
#include "work/moves/coord_query.h"
#include "work/moves/move_flags.h"
#include "work/moves/move_machine.h"
#include "work/moves/move_trace.h"

namespace {

constexpr int STR_ASK_GO_REF = 110;
constexpr int STR_ASK_RESTORE = 332;
constexpr int STR_ASK_SEND_WPZ = 369;
// The tool panels' refresh that only reloads their values.
constexpr uint32_t PANELS_RELOAD = 1u << 31;

}  // namespace

std::string WpzValueText(int steps, int axis) {
  return FormatF("%.3f", MmToUnits(StepsToMm(steps, axis)));
}

TWpzDlgTexts MakeWpzDlgTexts() {
  TWpzDlgTexts t;
  t.Relative = !IsAbsCoordsOn();
  t.ZEnabled = IsMillMode();
  // Returns before the frame's points are read, which leaves all four texts empty.
  if (t.Relative) return t;
  const TWpz z = WorkFrame().GetWZero();
  const TWpz p = WorkFrame().GetWZeroPrev();
  t.X = WpzValueText(z.X, 0) + " ";
  t.Y = WpzValueText(z.Y, 1) + " ";
  t.Z = WpzValueText(z.Z, 2) + " ";
  t.Prev = " X = " + WpzValueText(p.X, 0) + ", Y = " + WpzValueText(p.Y, 1) +
           ", Z = " + WpzValueText(p.Z, 2);
  return t;
}

int WpzDlgSetCurrent(TWpzDlgState& s) {
  if (!CheckMxPort(false)) return 0;
  int result = 0;
  if (QueryMachineCoords(MINF_SETWPZ, MODAL_SHOW_ERROR)) {
    TWpz point;
    uint32_t flags = 0;
    {
      // Point and flags are copied together, and the lock ends before the range check and the
      // question. Holding it while the operator decides would block whatever else needs WorkLock.
      std::lock_guard lock(gWorkThread.WorkLock);
      const auto& p = gWorkThread.CoordInfo.xyz_wpz;
      point = {p[0], p[1], p[2]};
      flags = gWorkThread.Results.MCmdEndCoords.State.Flags;
    }
    if (!IsAbsCoordsOn() || (flags & MXS_REF_KNOWN)) {
      if (CheckWpzRange(point.X, point.Y, point.Z, true)) WorkFrame().SetWPZ(point);
    } else if (YesNoDialogId(STR_ASK_GO_REF, STR_CAPTION_WARNING, MB_OKCANCEL | MB_ICONQUESTION) ==
               IDOK) {
      result = WPZ_DLG_MOVE_REF;
    }
  }
  s.Changed = false;
  WorkFrame().UpdateToolDlgs(-1, PANELS_RELOAD);
  return result;
}

void WpzDlgEdited(TWpzDlgState& s, const TWpz& before) {
  if (WorkFrame().GetWZero() != before) s.Changed = true;
}

void WpzDlgRestore(TWpzDlgState& s) {
  if (YesNoDialogId(STR_ASK_RESTORE, STR_CAPTION_WARNING, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  IWorkFrame& f = WorkFrame();
  const TWpz zero = f.GetWZero(), prev = f.GetWZeroPrev();
  if (zero == prev) return;
  // The two points swap, so nothing is lost: a second restore brings the first point back.
  f.SetWZeroPair(prev, zero);
  s.Changed = true;
}

void WpzDlgExit(const TWpzDlgState& s) {
  if (!s.Changed) return;
  if (YesNoDialogId(STR_ASK_SEND_WPZ, STR_CAPTION_WARNING, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (CheckMxPort(false)) QueryMachineCoords(MINF_WRWPZ, MODAL_SHOW_ERROR);
}

void MoveForWpzDlgResult(int result) {
  // Any other result ends here, before the port is touched or the work layer changes.
  if (result != WPZ_DLG_MOVE_WPZ && result != WPZ_DLG_MOVE_REF) return;
  if (!CheckMxPort(false)) return;
  if (gLayers) SetLyr_Work(gLayers->GetLyrAt(-1));
  // The reference move takes REF alone; a move to the zero point adds LOCKZ only while engraving.
  const uint32_t flags = result == WPZ_DLG_MOVE_REF ? REF
                         : IsEngraveMode()          ? ZWPZ | OUTZSW | LOCKZ
                                                    : ZWPZ | OUTZSW;
  MoveMachinePos(0, 0, 0, flags, NEXTACTION_NONE, MINF_WRWPZ, nullptr);
}
