// Reading and checking the machine position before work.

#include "work/moves/machine_coords.h"

#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/work_layers/work_layer_sequence.h"
#include "link/wire/mx_codes.h"
#include "link/modal/modal_mcmd.h"
#include "link/ports/mx_port_check.h"
#include "link/worker/work_thread.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/moves/coord_query.h"
#include "work/moves/move_machine.h"
#include "work/moves/move_trace.h"
#include "work/moves/wpz_questions.h"

namespace {

constexpr int STR_ASK_GO_REF = 110;
constexpr int STR_REF_LOST = 163;
constexpr int ANSWER_NOT_APPLICABLE = 2;

// A copy of the state the last machine command ended with, which is what a successful query
// refreshes.
TMxState EndState() {
  std::lock_guard lock(gWorkThread.WorkLock);
  return gWorkThread.Results.MCmdEndCoords.State;
}

bool IsRefKnown() { return (EndState().Flags & MXS_REF_KNOWN) != 0; }

void CloseRemotePanelBeforeQuery() {
  IWorkFrame& f = WorkFrame();
  if (f.IsRemotePanelOpen()) f.CloseRemotePanel();
}

// The zero point the controller answered becomes the main frame's.
void TakeMachineWpz() {
  TWpz w;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    const auto& p = gWorkThread.CoordInfo.xyz_wpz;
    w = {p[0], p[1], p[2]};
  }
  WorkFrame().SetWPZ(w);
}

// Exit codes after which CheckMachineRef gives up without offering a reference move.
bool EndedWithLinkFault(int exitCode) {
  return exitCode == EXIT_RSERR || exitCode == EXIT_SETDIF || exitCode == EXIT_VERDIF ||
         exitCode == EXIT_BOARDDIF || exitCode == EXIT_STARTCOORDSDIF;
}

void MakeCurrentLayerWork() {
  if (gLayers) SetLyr_Work(gLayers->GetLyrAt(-1));
}

}  // namespace

// With absolute coordinates and checkRef the query is made inside CheckMachineRef, so it is not
// repeated here. The zero point is taken over only after success, and only for the two commands
// that answer one.
int ReadMachineCoords(int32_t minfCmd, bool portChoice, bool checkRef) {
  CloseRemotePanelBeforeQuery();
  int ok = 0;
  if (IsAbsCoordsOn() && checkRef)
    ok = CheckMachineRef(minfCmd, portChoice);
  else
    ok = CheckMxPort(false) && QueryMachineCoords(minfCmd, MODAL_SHOW_ERROR);
  if (ok && (minfCmd == MINF_RDWPZPOS || minfCmd == MINF_SETWPZ)) TakeMachineWpz();
  return ok;
}

// Queries once, asks, and queries again before it starts a reference move. The result is 0 even
// when that move has started, because the position is not ready yet; callers that want to go on
// must wait for its end.
int CheckMachineRef(int32_t minfCmd, bool) {
  if (!IsAbsCoordsOn()) return 1;
  if (!CheckMxPort(false)) return 0;
  const unsigned flags = MODAL_SHOW_ERROR | MODAL_KEEP_EXIT_CODE;
  // A query that failed leaves the last command's state, which says nothing of the machine now.
  if (QueryMachineCoords(minfCmd, flags) && IsRefKnown()) return 1;
  const int exitCode = gWorkThread.Results.MCmdExitCode;
  if (EndedWithLinkFault(exitCode)) return 0;
  if (exitCode == EXIT_RSNOACCESS) gWorkThread.Results.MCmdExitCode = EXIT_UNKNOWN;
  if (YesNoDialogId(STR_ASK_GO_REF, STR_CAPTION_WARNING, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return 0;
  // The reference point may have become known while the question was open, and then no move is
  // needed.
  if (QueryMachineCoords(minfCmd, flags) && IsRefKnown()) return 1;
  // StartWork picks a layer only when none is set, so the current one is made the work layer
  // before the move.
  MakeCurrentLayerWork();
  MoveMachinePos(0, 0, 0, REF, NEXTACTION_NONE, MINF_WRWPZ, nullptr);
  return 0;
}

int CheckMillStartPos(bool query, bool flag, bool xyOnly) {
  if (!IsMillMode()) return ANSWER_NOT_APPLICABLE;
  // With the warning switched off the start is accepted without a look at the machine's position
  // or reference point.
  if (!XOptions.IsShowWarnMillWpz) return IDYES;
  // Without query the state left by the last command is judged as it stands.
  if (query && !QueryMachineCoords(MINF_RDPOS, MODAL_SHOW_ERROR)) return ANSWER_NOT_APPLICABLE;
  const TMxState s = EndState();
  if (!(s.Flags & MXS_REF_KNOWN)) {
    ErrorWinId(STR_REF_LOST, STR_CAPTION_ERROR);
    return ANSWER_NOT_APPLICABLE;
  }
  const TWpz w = WorkFrame().GetWZero();
  const bool onlyXY = xyOnly || flag || IsCurLayerVector();
  // Machine at 100, 200, -50 and zero point at 100, 200, -80: accepted at once when only X and Y
  // count, otherwise the user is asked.
  if (s.X == w.X && s.Y == w.Y && (onlyXY || s.Z == w.Z)) return IDYES;
  const int answer = AskMillWZeroStart();
  // Only a yes moves the zero point to the machine; another answer goes back to the caller with
  // the point unchanged.
  if (answer == IDYES) WorkFrame().SetWPZ({s.X, s.Y, s.Z});
  return answer;
}
