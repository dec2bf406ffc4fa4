/*
 * Picks the status bar's idle text by priority: a pending image-size change comes before the cells
 * line, and that comes before the plain ready text.
 */
#include "work/info/ready_prompt_rule.h"

#include <mutex>

#include "common/frame/ready_prompt.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_table.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_status_text.h"
#include "trace/trace_kinds.h"
#include "work/info/info_bar_outputs.h"

namespace {

constexpr int kConfirmImageSize = 295;
constexpr int kReady = 132;

bool IsRasterTraceReady() {
  if (!gFrameSet.HasFrames(TR_BMP)) return false;
  std::lock_guard lock(gFrameSet.Lock);
  return gFrameSet.State == TRS_READY;
}

}  // namespace

void ShowReadyPromptRule() {
  // Without a layer table this case is skipped and the trace decides.
  if (IsEngraveMode() && gLayers && gLayers->IsTransform) {
    Ui().SetStatusText(LoadStr(kConfirmImageSize));
  } else if (IsRasterTraceReady()) {
    // When the ready trace belongs to another layer, ShowCellsInfo writes nothing, so the previous
    // text stays and the ready text does not replace it.
    ShowCellsInfo();
  } else {
    Ui().SetStatusText(LoadStr(kReady));
  }
}

void InstallReadyPromptRule() { SetReadyPromptRule(&ShowReadyPromptRule); }

// Only a ready trace of the current layer speaks of its cells; another layer's leaves the
// pane as it is.
void ShowCellsInfo() {
  if (!gLayers) return;
  const std::string text = FormatCellsInfo(gLayers->CurSlot);
  if (!text.empty()) Ui().SetStatusText(text);
}
