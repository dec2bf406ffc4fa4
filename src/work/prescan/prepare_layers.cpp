#include "work/prescan/prepare_layers.h"

#include <cstdio>
#include <string>

#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_table.h"
#include "document/seams/scan_surface_services.h"
#include "document/seams/toolpath_services.h"
#include "document/seams/trace_services.h"
#include "document/vectors/vec_gfile_open.h"
#include "document/work_layers/toolpath_points.h"
#include "surface/grid/scan_grid.h"
#include "trace/thread/trace_check.h"
#include "work/prescan/scan_surf_z.h"

namespace {

constexpr int MSG_WPZ_OUTSIDE = 716;
constexpr int MSG_FOCUS_OUTSIDE = 1009;

// What OpenVecGFile answers when the layer has nothing to work.
constexpr int VEC_NOTHING_TO_WORK = 2;

// A vector layer's toolpath is loaded, corrected by the surface and made its frames.
bool PrepareVectorLayer(int slot) {
  IToolpathServices& tp = ToolpathServices();
  const int res = OpenVecGFile(slot, false, false, true, false);
  if (res == 0) {
    tp.ResetToolpath();
    return false;
  }
  if (res == VEC_NOTHING_TO_WORK || tp.GetToolpathLineCount() == 0) {
    tp.ResetToolpath();
    return true;
  }
  if ((gScanGrid.IsOpen() && !ScanSurfaceServices().ApplyScanSurfToPath(slot)) ||
      !TraceServices().InitVecFramesFromToolpath(slot) || !LoadGPathPoints()) {
    tp.ResetToolpath();
    return false;
  }
  return true;
}

// A layer to be worked has its trace, and the start of its first frame lies on the surface.
bool PrepareLayerPrescanTrace(int pos) {
  TLayer* l = gLayers->GetLyrAt(pos);
  if (!l || !l->IsUsed() || !l->IsVisible()) return true;
  const int slot = l->Slot;
  if (l->IsVector()) {
    if (!PrepareVectorLayer(slot)) return false;
  } else if (!TraceServices().CheckIfBmpTraceExists(TRACE_WAIT, slot)) {
    return false;
  }
  int32_t q[3] = {};
  return GetScanSurfZ(SSZ_FRAME, q, slot, 1);
}

}  // namespace

int PrepareWorkLayersTraces() {
  if (!gScanGrid.IsOpen() || !XOptions.IsMillScanGridOn || XOptions.ZCtlMode != 1) return 1;
  if (IsFocusAtWpz()) {
    int32_t q[3] = {};
    if (GetScanSurfZ(SSZ_WPZ, q, -1, 0)) return 1;
    ErrorWinId(MSG_WPZ_OUTSIDE, STR_CAPTION_ERROR);
    return 0;
  }
  if (!gLayers) return 1;
  TLayers& t = *gLayers;
  const TLayer* only = t.Count == 1 ? t.GetLyrAt(0) : nullptr;
  if (t.Count == 0 || (only && (only->Flags & LF_PLACEHOLDER))) return 1;
  const int cur = t.CurPos;
  for (int i = 0; i < t.Count; ++i) {
    // The current layer goes last, so that its trace is the one left built.
    const int pos = i == t.Count - 1 ? cur : (i < cur ? i : i + 1);
    if (PrepareLayerPrescanTrace(pos)) continue;
    const TLayer* failed = t.GetLyrAt(pos);
    char text[512];
    std::snprintf(text, sizeof text, LoadStr(MSG_FOCUS_OUTSIDE).c_str(),
                  failed ? failed->Name.c_str() : "");
    ErrorWinStr(text, STR_CAPTION_ERROR);
    return 0;
  }
  return 1;
}
