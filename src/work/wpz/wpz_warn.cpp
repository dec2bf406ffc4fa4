/*
 * Decides whether the old zero point can stay: absolute coordinates allow it at once, relative
 * ones need a flag freshly read from the controller.
 */
#include "work/wpz/wpz_warn.h"

#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/texts/caption_ids.h"
#include "link/modal/modal_mcmd.h"
#include "link/ports/mx_port_check.h"
#include "link/wire/mx_codes.h"
#include "link/wire/mx_state.h"
#include "link/worker/work_thread.h"
#include "work/moves/coord_query.h"

namespace {

constexpr int STR_WPZ_LOST = 575;

}  // namespace

bool WpzWarnMayKeep() {
  if (IsAbsCoordsOn()) return true;
  if (!CheckMxPort(false) || !QueryMachineCoords(MINF_RDPOS, MODAL_SHOW_ERROR)) return false;
  uint32_t flags = 0;
  {
    // The query must come first, as it brings the state read here; the lock ends before the
    // message shows.
    std::lock_guard lock(gWorkThread.WorkLock);
    flags = gWorkThread.Results.MCmdEndCoords.State.Flags;
  }
  if (flags & MXS_WPZ_WRITTEN) return true;
  ErrorWinId(STR_WPZ_LOST, STR_CAPTION_WARNING);
  return false;
}
