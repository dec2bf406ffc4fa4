/*
 * Collects the state of a running job into one record and hands it over for saving. The worker's
 * values are copied first under the work lock, then the common fields are set, and the work mode
 * chooses the milling, relief or engraving part. Later steps use the copy where they can and take
 * short locks for what they read again. A relief or engraving part with nothing to save ends the
 * build without a record.
 */
#include "work/wstate/work_state_build.h"

#include <algorithm>
#include <iterator>
#include <mutex>

#include "common/options/options_record.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "document/seams/scan_surface_services.h"
#include "document/seams/toolpath_services.h"
#include "document/seams/view_services.h"
#include "link/work_state/path_camera.h"
#include "link/work_state/work_capture_services.h"
#include "link/work_state/work_state_capture.h"
#include "link/work_state/work_state_services.h"
#include "link/worker/work_thread.h"
#include "surface/relief/relief.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/wstate/relief_work_state.h"

namespace {

// The command block's spindle word: 64 + the M-code in its low half, the start delay above.
constexpr uint32_t kWsSpindleCodeMask = 0xFFFF;

// What the running command is doing, copied under the work lock.
struct TWsRunning {
  int32_t MCmd = 0;
  int32_t TaskTraceId = -1;
  // Selects the raster or vector job and later indexes the frame lists.
  int32_t WorkTraceId = -1;
  int32_t Frame = 0;
  int32_t VecIndex = 0;
  int32_t Pos[3] = {};
  uint32_t PixCur = 0;
  int32_t WorkTimeMs = 0;
  int32_t VecStartIndex = 0;
  int32_t MillEndFrame = -1;
  int32_t SpindleM = 0;
  int32_t SpindleS = 0;
  bool HasWorkLyr = false;
  TWorkLayer WorkLyr;
};

// Fills two targets under a single lock: the returned copy, for values that later steps select
// from or convert, and ws itself, for those that go into the record unchanged.
TWsRunning WsTakeRunning(TWorkState& ws) {
  TWorkThread& w = gWorkThread;
  TWsRunning r;
  // Held to the end of the function, so that position, frame, pixel count and time belong to the
  // same moment.
  std::lock_guard lock(w.WorkLock);
  r.MCmd = w.Command.MCmd;
  r.TaskTraceId = w.Command.TaskTraceId;
  r.WorkTraceId = w.Command.WorkTraceId;
  r.Frame = w.Loop.WFrame;
  r.VecIndex = w.WorkStatus.State.W5;
  r.Pos[0] = w.WorkStatus.State.X;
  r.Pos[1] = w.WorkStatus.State.Y;
  r.Pos[2] = w.WorkStatus.State.Z;
  r.PixCur = static_cast<uint32_t>(w.Loop.MxPixBufOrig);
  r.WorkTimeMs = w.WorkStatus.WorkTimeMs;
  r.VecStartIndex = w.Loop.VecStartIndex;
  r.MillEndFrame = w.Loop.MillEndFrame_Sel;
  // The spindle in force is the command block's, which the controller's reports keep current.
  r.SpindleM = static_cast<int32_t>(static_cast<uint32_t>(w.CmdBlock.AP) & kWsSpindleCodeMask);
  r.SpindleS = w.CmdBlock.F;
  if (w.WorkLyr) {
    r.HasWorkLyr = true;
    // Copied by value, because the worker's layer may change or go once the lock is released.
    r.WorkLyr = *w.WorkLyr;
  }
  ws.RsErrCount = w.Link.RsErrCount;
  ws.RiBase = w.Command.RiBaseW;
  ws.ZTchBase = w.Command.ZTchBase;
  ws.ZTchBasePScan = w.Command.ZTchBasePScan;
  ws.PrescanZRef = w.Prescan.ZRef;
  for (size_t i = 0; i < 3; ++i) ws.WZero[i] = w.Task.WZero[i];
  return r;
}

void WsCommonPart(TWorkState& ws, const TWsRunning& r, int isSaveExit) {
  ws.Mode = XOptions.Mode;
  ws.MCmd = r.MCmd;
  ws.TaskTraceId = r.TaskTraceId;
  ws.IsSaveExit = isSaveExit;
  ws.IsStopExit = 0;
  ws.IsMillStartSel = 0;
  ws.IsAbsCoords = XOptions.IsAbsCoords;
  ws.IsSetFocusAtWpz = XOptions.IsSetFocusAtWpz;
  ws.ZCtlMode = XOptions.ZCtlMode;
  // The accumulated time leaves out the running command, whose time is added only for a save on
  // exit: 60000 ms done and 5000 ms running give 65000. The sum is formed in 64 bits and then
  // narrowed to the record's field.
  int64_t done = gWorkExec.WorkTimeAccumMs;
  if (isSaveExit) done += r.WorkTimeMs;
  ws.WTimeDone = static_cast<int32_t>(done);
}

void WsMilling(TWorkState& ws, const TWsRunning& r) {
  // Must be set before FillMillPathState, which raises it to the run's first vector when it lies
  // lower.
  ws.StartFrame = r.VecIndex;
  std::copy(std::begin(r.Pos), std::end(r.Pos), ws.StartPos);
  ws.SpindleM = r.SpindleM;
  ws.SpindleS = r.SpindleS;
  FillMillPathState(ws, 1);
  ws.OrigImgPath = WorkCaptureServices().GetToolpathFileName();
  const bool grid = ScanSurfaceServices().HasScanGrid();
  ws.IsXScanGridExists = grid ? 1 : 0;
  // The correction counts as on only while a grid is open, whatever the option says.
  ws.IsXScanGridOn = grid && XOptions.IsMillScanGridOn ? 1 : 0;
  ws.IsXScanGridApply = WorkCaptureServices().GetScanGridValue();
}

// The relief's file and its scanner's state, which the machine thread changes as the heights
// come in; false when the relief has no file to reopen it from, and so nothing to save.
bool WsRelief(TWorkState& ws) {
  std::lock_guard lock(gWorkThread.WorkLock);
  if (gRelief.FileName.empty()) return false;
  ws.OrigImgPath = gRelief.FileName;
  ws.Relief = TakeReliefScanState(gRelief);
  return true;
}

// The layer slot's fields of an engraving job; false when the job saves nothing.
bool WsEngraving(TWorkState& ws, const TWsRunning& r) {
  // Refuses other kinds of task and a job without a work layer. It also leaves only the two trace
  // ids with which the frame lists are indexed below.
  if ((r.WorkTraceId != TR_BMP && r.WorkTraceId != TR_VEC) || !r.HasWorkLyr) return false;
  const TWorkLayer& lyr = r.WorkLyr;
  ws.Lyr = lyr.Slot;
  ws.IsVectorLyr = lyr.IsVector ? 1 : 0;
  // The job's slot may no longer be in the table; the pointer is then null and the fields below
  // fall back to zero, an empty text or the work layer's own file.
  TLayer* layer = gLayers && lyr.Slot >= 0 && lyr.Slot < MAX_N_LAYERS ? &gLayers->GetLyr(lyr.Slot)
                                                                      : nullptr;
  std::copy(std::begin(r.Pos), std::end(r.Pos), ws.StartPos);
  if (!ws.IsVectorLyr) {
    // The stopping point is a frame number for a raster layer and a vector index for a vector
    // layer.
    ws.StartFrame = r.Frame;
    ws.NWorkPixCur = r.PixCur;
    const bool raster = layer && (layer->Flags & LF_USED) && !layer->IsVector();
    // The picture size comes from the job's copy, but only while the slot still holds a used
    // raster layer; otherwise it is 0.
    ws.W = raster ? lyr.BmpImgW : 0;
    ws.H = raster ? lyr.BmpImgH : 0;
    {
      // The frame set has its own lock. The work lock is not held here, so the two are not nested.
      std::lock_guard lock(gFrameSet.Lock);
      ws.VStartX = gFrameSet.V;
    }
    ws.VWork = lyr.Material.V;
    ws.IsShowBmpMask = layer ? layer->MaskState.IsMaskOn : 0;
    ws.IsBmpMaskInverted = layer ? layer->MaskState.MaskMode : 0;
    ws.BmpMaskPath = layer ? layer->MaskSrcPath : std::string();
  } else {
    ws.StartFrame = r.VecIndex;
    // Saved for vector jobs only: the number of points in the layer table's shared path.
    ws.GPathCount = gLayers ? static_cast<int32_t>(gLayers->PathPoints.size()) : 0;
    FillMillPathState(ws, 0);
  }
  ws.OrigImgPath = layer ? layer->SrcPath : lyr.File;
  ws.LayoutPath = gLayers && gLayers->IsLayout ? gLayers->LayoutPath : std::string();
  ws.Xy0Mkm[0] = layer ? layer->X : 0;
  ws.Xy0Mkm[1] = layer ? layer->Y : 0;
  // Outline and WorkSel are plain arrays, and their slots have the order in which TakeWorkDisplay
  // fills them.
  const TWorkDisplay d = WorkCaptureServices().GetWorkDisplay();
  ws.OutlineWMkm = d.Outline[0];
  ws.OutlineHMkm = d.Outline[1];
  ws.StShape = d.Outline[2];
  ws.StWpzPos = d.Outline[3];
  ws.StWpzOfsX = d.Outline[4];
  ws.StWpzOfsY = d.Outline[5];
  ws.ContourPath = d.ContourPath;
  std::copy(std::begin(d.WorkSel), std::end(d.WorkSel), ws.WorkSel);
  std::copy(std::begin(d.WorkSelLockedWH), std::end(d.WorkSelLockedWH), ws.WorkSelLockedWH);
  {
    std::lock_guard lock(gFrameSet.Lock);
    ws.NFrames = gFrameSet.Lists[r.WorkTraceId].GetCount();
  }
  ws.IsSecondPass = gWorkExec.IsSecondPass ? 1 : 0;
  int x = 0, y = 0;
  ViewServices().GetScrollPos(x, y);
  ws.Scroll[0] = x;
  ws.Scroll[1] = y;
  // Uses the material the job runs with, not the layer table's, which may have been edited since
  // the start.
  FillWorkStateMaterial(lyr.Material, ws);
  return true;
}

// Takes the slot under the lock and the camera from the layer table afterwards; without a valid
// slot m stays as it was.
void WsLayerCamera(TMillPathInfo& m) {
  int slot = -1;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    if (gWorkThread.WorkLyr) slot = gWorkThread.WorkLyr->Slot;
  }
  if (gLayers && slot >= 0 && slot < MAX_N_LAYERS)
    PutPathCamera(m, gLayers->GetLyr(slot).VecView.Camera);
}

}  // namespace

// Shared by milling and vector layers. The caller must have set StartFrame already, since the last
// step only corrects it. The path block is built in a local copy and stored whole once the camera
// is in it.
void FillMillPathState(TWorkState& ws, int isMill) {
  int32_t first = 0;
  int32_t last = -1;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    first = gWorkThread.Loop.VecStartIndex;
    last = gWorkThread.Loop.MillEndFrame_Sel;
  }
  IToolpathServices& tp = ToolpathServices();
  // Gives the base values; run end, counts, length and selection are then overwritten with those
  // of the worker and the loaded toolpath.
  TMillPathInfo m = WorkCaptureServices().GetMillPathInfo();
  m.MillEndFrame = last;
  m.NLinesFile = tp.GetToolpathLineCount();
  m.NVectors = tp.GetToolpathCmdCount();
  m.LenMm = tp.GetToolpathLenMm();
  int sel0 = -1, sel1 = -1;
  // Both ends start at -1, and a negative first line is what SaveWorkStateBuf takes as no
  // selection.
  tp.GetToolpathSelRange(sel0, sel1);
  m.SelY0 = sel0;
  m.SelY1 = sel1;
  // Milling keeps its feed override in the options, a vector layer in its material;
  // SaveWorkStateBuf writes each back to the same kind of place.
  if (isMill) {
    m.MillVOvrPercent = XOptions.MillVOvrPercent;
    m.IsMillOvrFF = XOptions.IsMillOvrFF;
  } else if (gWorkThread.WorkLyr) {
    std::lock_guard lock(gWorkThread.WorkLock);
    m.MillVOvrPercent = gWorkThread.WorkLyr->Material.VecOverride;
    m.IsMillOvrFF = gWorkThread.WorkLyr->Material.FastFeed;
  }
  // Without a 3D view a vector layer's job keeps the camera the layer last showed its toolpath
  // with; a milling job keeps none.
  if (!TakeViewCamera(m) && !isMill) WsLayerCamera(m);
  ws.Path = m;
  // Keeps the restart point from lying before the run: with a first vector of 200, an index of 0
  // becomes 200, while 350 stays.
  ws.StartFrame = std::max(ws.StartFrame, first);
}

void BuildWorkState(int isSaveExit) {
  TWorkState ws;
  const TWsRunning r = WsTakeRunning(ws);
  WsCommonPart(ws, r, isSaveExit);
  // Relies on WsCommonPart having set the mode. Milling has no refusal, while the other two parts
  // can end the build here, before the save counter moves.
  if (ws.Mode == MD_MILL) {
    WsMilling(ws, r);
  } else if (ws.Mode == MD_SURF ? !WsRelief(ws) : !WsEngraving(ws, r)) {
    return;
  }
  ++gWorkExec.WorkStateSaveCount;
  // The second argument alternates with the counter, 1 for the first save, 0 for the second, 1 for
  // the third, so two saves in a row do not get the same number.
  SaveWorkState(ws, static_cast<int>(gWorkExec.WorkStateSaveCount % 2));
}
