/*
 * Goes through the conditions for a continue from the cheapest to the one that needs a lock, and
 * changes nothing.
 */
#include "work/resume/continue_ready.h"

#include <mutex>

#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"

bool IsContinueWorkReady() {
  const std::shared_ptr<TWorkState> held = gWorkExec.WorkStateBuf;
  if (!held) return false;
  // Outside engraving no layer is involved, so a loaded record is enough.
  if (XOptions.Mode != MD_ENGRAVE) return true;
  if (!gLayers || held->Lyr != gLayers->CurSlot || held->Lyr < 0) return false;
  const TLayer* layer = gLayers->GetLyrAt(-1);
  if (!layer || !layer->IsUsed() || (layer->Flags & (LF_PLACEHOLDER | LF_LOADING)) != 0)
    return false;
  if (!layer->IsRaster()) return true;
  // State and frame count are read under the same lock, so they describe one trace.
  std::lock_guard lock(gFrameSet.Lock);
  return gFrameSet.State == TRS_READY && gFrameSet.Lists[TR_BMP].GetCount() > 0;
}
