/*
 * Keeps two progress labels in step with background work by comparing its current state with the
 * labels on each call. It keeps no state of its own, so it has to be called repeatedly while work
 * runs.
 */
#include "views/ui/progress_labels.h"

#include <mutex>

#include "document/stone_preview/stone_preview.h"
#include "trace/frame_set.h"
#include "views/render/view_label.h"
#include "views/ui/kwelt_view.h"

namespace {

// A label is created only if its place is empty, so repeated calls just update the value.
void FollowComputation(CKweltView& view, int place, bool runs, double percent, const char* format,
                       uint32_t colour) {
  if (!runs) {
    view.DeleteViewLabel(place, true);
    return;
  }
  const bool made = !view.ViewLabel(place);
  if (made) view.CreateViewLabel(place, format, colour);
  // The first value shows at once.
  view.SetViewLabelValue(place, percent, made);
}

}  // namespace

void UpdateProgressLabels(CKweltView& view) {
  int trace = TRS_NONE;
  {
    // The lock covers only the copy of the state, not the label work below.
    std::lock_guard lock(gFrameSet.Lock);
    trace = gFrameSet.State;
  }
  const bool building = trace == TRS_BUILDING;
  FollowComputation(view, 0, building, building ? gFrameSet.GetDonePercent() : 0, LABEL_TRACE_FORMAT,
                    LABEL_TRACE_COLOUR);
  const bool previewRuns = gStonePreview.GetProgress() == SP_RUNNING;
  int previewPercent = 0;
  if (previewRuns) {
    std::lock_guard lock(gStonePreview.Lock);
    previewPercent = gStonePreview.Percent;
  }
  FollowComputation(view, 1, previewRuns, previewPercent, LABEL_PREVIEW_FORMAT, LABEL_PREVIEW_COLOUR);
}
