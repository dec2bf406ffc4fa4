/*
 * Prepares layers for work and reports whether each can be used. OpenLyrGFile brings a vector
 * layer's toolpath up to date through OpenVecGFile, then applies the scan surface, saves the work
 * state and builds frames as its flags and arguments ask. RecalcLyrWork picks between that and the
 * trace checks of a raster layer, and RecalcAllLyrsWork runs it over the layers in turn. Since one
 * toolpath is shared, the order of layers decides which one stays loaded.
 */
#include "document/work_layers/layer_work_prep.h"

#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "common/frame/state_queries.h"
#include "common/texts/caption_ids.h"
#include "document/layers/layer_table.h"
#include "document/seams/frame_set_services.h"
#include "document/seams/layers_panel_services.h"
#include "document/seams/scan_surface_services.h"
#include "document/seams/toolpath_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/work_state_services.h"
#include "document/seams/work_thread_services.h"
#include "document/work_layers/layer_work_time.h"
#include "document/work_layers/toolpath_points.h"
#include "document/vectors/vec_gfile_open.h"

namespace {

constexpr int kMsgNothingToWork = 351;
// The prescan message after which the other layers go on without it.
constexpr int kMsgPrescanGoOn = 774;
// The trace check's reasons 2 and 3 do not fail a forced preparation of a raster layer.
bool IsForceableReason(int reason) { return reason == 2 || reason == 3; }

}  // namespace

int OpenLyrGFile(TLayer& layer, int flags, int* msgId, TWorkState* workState) {
  IToolpathServices& s = ToolpathServices();
  const bool applySurface = ScanSurfaceServices().HasScanGrid() && (flags & OLG_APPLY_SURFACE);
  const bool surfaceLoaded = !s.IsToolpathPrimaryList();
  // Forces a rewrite when the wanted surface state differs from that of the loaded toolpath,
  // because a current attribute block says nothing about the surface.
  const int crop = OpenVecGFile(layer.Slot, applySurface != surfaceLoaded, false,
                                flags & OLG_KEEP_VIEW, flags & OLG_WHOLE_PATH);
  if (crop == kCropNone) {
    s.ResetToolpath();
    return 0;
  }
  if (crop == kCropNothing || s.GetToolpathCmdCount() <= 0) {
    if (msgId) *msgId = kMsgNothingToWork;
    if (flags & OLG_SHOW_EMPTY) ErrorWinId(kMsgNothingToWork, STR_CAPTION_ERROR);
    s.ResetToolpath();
    return (flags & OLG_EMPTY_FAILS) ? 0 : 1;
  }
  if (applySurface && !ScanSurfaceServices().ApplyScanSurfToPath(layer.Slot)) {
    s.ResetToolpath();
    return 0;
  }
  // Saved after the surface is applied and before frames are built; a failure here or below
  // returns 0 with the toolpath still loaded.
  if (workState && !WorkStateServices().SaveWorkStateBuf(workState)) return 0;
  if (flags & OLG_BUILD_FRAMES) {
    if (!TraceServices().InitVecFramesFromToolpath(layer.Slot)) return 0;
    LoadGPathPoints();
  }
  return 1;
}

// The work time is marked unknown first, so a failed preparation leaves no old time behind.
// Without force, a vector layer with nothing to work, a missing trace or missing frames each give
// 0; with force, an empty vector layer and missing frames pass, and a missing trace passes for
// reasons 2 and 3.
int TLayers::RecalcLyrWork(int pos, bool force) {
  TLayer* l = GetLyrAt(pos);
  if (!l) return 0;
  const int slot = l->Slot;
  SetLyrFramesDirty(slot, -1, -1);
  int res = 1;
  if (l->IsVector()) {
    int msgId = 0;
    if (!OpenLyrGFile(*l, force ? 0 : OLG_EMPTY_FAILS, &msgId, nullptr)) return 0;
    // Opening the file has just stored a new work time; this brings it to the panel and the bar at
    // once.
    FlushLyrFramesDirty();
  } else if (!TraceServices().CheckIfBmpTraceExists(2, slot)) {
    res = force && IsForceableReason(FrameSetServices().GetReasonCode()) ? 1 : 0;
  } else if (!FrameSetServices().HasLyrFrames(*l)) {
    res = force ? 1 : 0;
  }
  LayersPanelServices().RepaintLyrRow(GetLyrPos(slot));
  return res;
}

int RecalcAllLyrsWork(bool withPrescan) {
  TLayers& t = *gLayers;
  ITraceServices& s = TraceServices();
  if (!t.HasLayers() || !IsStone() || WorkThreadServices().IsWorkRunning(true) ||
      IsFramePanelActive())
    return 1;
  if (!s.StopTraceCalc()) return 0;
  const int cur = t.CurPos;
  int res = 1;
  bool ask = true;
  // With Count 4 and cur 1 the positions run 0, 2, 3, 1: from cur on, i + 1 steps over the current
  // layer until the last round takes it.
  for (int i = 0; i < t.Count; ++i) {
    // The current layer goes last, so that its toolpath is the one left loaded.
    const int pos = i == t.Count - 1 ? cur : (i < cur ? i : i + 1);
    res = t.RecalcLyrWork(pos, true);
    if (!res) break;
    const TLayer* l = t.GetLyrAt(pos);
    // Prescan concerns visible raster layers, and just the current one when the options restrict
    // processing to it.
    if (!withPrescan || !l || !l->IsVisible() || l->IsVector() ||
        (XOptions.IsProcessLyrCurOnly && pos != cur))
      continue;
    int msgId = 0;
    res = s.InitFramesPrescanBuf(l->Slot, 1, false, ask, msgId);
    // Once one layer's lower feed was asked for, the others take theirs without asking.
    if (!res && msgId == kMsgPrescanGoOn) {
      ask = false;
      res = 1;
    }
    if (!res) break;
  }
  // Marks every layer's frames dirty, also after a failure. The slot MAX_N_LAYERS sets the whole
  // mask and returns before a work time is touched.
  t.SetLyrFramesDirty(MAX_N_LAYERS, -2, -1);
  return res;
}
