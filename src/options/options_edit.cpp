/*
 * Moves the options record into the edited copy and back.
 */
#include "options/options_edit.h"

#include <mutex>

#include "common/options/options_record.h"
#include "link/worker/work_thread.h"

void BeginOptionsEdit() {
  std::lock_guard lock(gWorkThread.WorkLock);
  XOptionsEdit = XOptions;
}

void ApplyOptionsEdit() {
  std::lock_guard lock(gWorkThread.WorkLock);
  // The live header goes into the copy first, because the whole-record assignment below would
  // overwrite it with the older one.
  XOptionsEdit.SetupHeader = XOptions.SetupHeader;
  XOptions = XOptionsEdit;
}
