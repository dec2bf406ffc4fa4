/*
 * Deletes one point or all points of the input contour for the user, then has the panel refreshed.
 * Both deletions first check the link's event queue.
 */
#include "work/icont/icont_edits.h"

#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "link/worker/work_thread.h"
#include "trace/icont/icont_record.h"
#include "work/icont/icont_progress.h"

namespace {

constexpr int kMsgIContStillRunning = 1183;
constexpr int kMsgIContDeleteAll = 1233;

// Events the link queued and the window has not taken yet; the message when there are any.
bool IContEventsWait() {
  int waiting = 0;
  {
    // Only the count is read under the lock; the message box opens after its release, so the work
    // thread is not blocked while the box waits.
    std::lock_guard lock(gWorkThread.WorkLock);
    waiting = gICont ? gICont->NEvents : 0;
  }
  if (waiting == 0) return false;
  ErrorWinId(kMsgIContStillRunning, STR_CAPTION_WARNING);
  return true;
}

}  // namespace

int DeleteIContCurrent() {
  if (!gICont || IContEventsWait()) return 0;
  const int deleted = DeleteIContPoint(*gICont, gICont->Cur);
  UpdateIContPanel();
  return deleted;
}

int ClearIContAll() {
  if (!gICont ||
      YesNoDialogId(kMsgIContDeleteAll, STR_CAPTION_WARNING, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 0;
  // Tested again because the record may have gone while the question was open.
  if (!gICont || IContEventsWait()) return 0;
  ClearIContPoints(*gICont);
  UpdateIContPanel();
  return 1;
}
