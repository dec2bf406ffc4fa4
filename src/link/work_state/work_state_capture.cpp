/*
 * Fills a work-state record from the live job at its start and later turns such a record back into
 * the worker's resume position. PrepareWorkCtl takes a snapshot of the worker's values, lets
 * EngravingStart or ToolpathStart work out the start place relative to the workpiece zero, then
 * adds that zero and encodes the bytes. SaveStateToVectorCtl undoes the same arithmetic, so a
 * change of sign or offset on one side needs its mirror on the other. Worker data is read and
 * written under WorkLock, which is released before the capture services are called.
 */
#include "link/work_state/work_state_capture.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <iterator>
#include <mutex>

#include "common/files/le_bytes.h"
#include "common/log/log_sink.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "document/layers/layer_table.h"
#include "document/seams/scan_surface_services.h"
#include "document/seams/toolpath_services.h"
#include "document/seams/view_services.h"
#include "link/work_state/path_camera.h"
#include "link/work_state/work_capture_services.h"
#include "link/work_state/work_offsets.h"
#include "link/worker/work_thread.h"
#include "raster/material/material.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace {

constexpr int MODE_ENGRAVING = 0;
constexpr int MODE_MILLING = 2;
// Where the material record keeps the table words of its two curves, which point into memory
// and mean nothing in a file.
constexpr size_t MATERIAL_CURVE_TABLE_A = 512;
constexpr size_t MATERIAL_CURVE_TABLE_P = 784;

// 'E' passes whatever its speed is, while 'C' and 'D' need a speed from 60 to 60000, both ends
// included: 'C' with 59 is refused.
bool IsValidSpindle(const TResumeGState& g) {
  if (g.SpindleM == 'E') return true;
  return (g.SpindleM == 'C' || g.SpindleM == 'D') && g.SpindleS >= SPINDLE_SPEED_MIN &&
         g.SpindleS <= SPINDLE_SPEED_MAX;
}

}  // namespace

// The material's own Write produces the bytes, run on a copy because the source is const; the
// callback intercepts them instead of a file.
void FillWorkStateMaterial(const TMaterial& material, TWorkState& ws) {
  TMaterial copy = material;
  bool taken = false;
  copy.Write([&](const uint8_t* data, size_t size) {
    // Just the first block can be the record, and it is taken when it has exactly 792 bytes. On
    // another size ws.Material keeps what the caller left there, which is why EngravingStart
    // clears it first.
    if (!taken && size == WORK_STATE_MATERIAL_BYTES) std::copy(data, data + size, ws.Material.begin());
    taken = true;
    return true;
  });
  for (size_t at : {MATERIAL_CURVE_TABLE_A, MATERIAL_CURVE_TABLE_P}) {
    std::fill_n(ws.Material.begin() + static_cast<std::ptrdiff_t>(at), 4, uint8_t{0});
  }
  // Flags and tables are cleared before the vector return below, so a reused record cannot keep
  // curves of an earlier material.
  ws.HasAmpTable[0] = ws.HasAmpTable[1] = 0;
  ws.AmpTable0.fill(0);
  ws.AmpTable1.fill(0);
  if (material.MtMode == MT_VECTOR) return;
  const TAmpCurve* curves[2] = {&material.AC_A, &material.AC_P};
  std::array<uint8_t, WORK_STATE_AMP_TABLE_BYTES>* tables[2] = {&ws.AmpTable0, &ws.AmpTable1};
  for (int i = 0; i < 2; ++i) {
    if (!curves[i]->HasTable()) continue;
    ws.HasAmpTable[i] = 1;
    // Entry k goes to byte 4 * k, low byte first, so entry 3 fills bytes 12 to 15.
    for (size_t k = 0; k < AMP_TABLE_LEN; ++k) PutLe32(tables[i]->data() + 4 * k, (*curves[i]->Table)[k]);
  }
}

// Plays the saved bytes back through the material's own Read, with a lambda in place of a file.
bool TakeWorkStateMaterial(const TWorkState& ws, TMaterial& out, bool isLayoutDoc) {
  std::array<uint8_t, WORK_STATE_MATERIAL_BYTES> record = ws.Material;
  // The table words tell the reader which saved tables follow the record.
  const size_t words[2] = {MATERIAL_CURVE_TABLE_A, MATERIAL_CURVE_TABLE_P};
  // The words were zeroed when the copy was made, so the flags are put back as 1 or 0. They must
  // agree with the tables the reader below hands out.
  for (int i = 0; i < 2; ++i) PutLe32(record.data() + words[i], ws.HasAmpTable[i] ? 1 : 0);
  const std::array<uint8_t, WORK_STATE_AMP_TABLE_BYTES>* tables[2] = {&ws.AmpTable0, &ws.AmpTable1};
  int next = 0;
  const auto reader = [&](uint8_t* buffer, size_t size, bool isRecord) {
    if (isRecord) {
      if (size != record.size()) return false;
      std::copy(record.begin(), record.end(), buffer);
      return true;
    }
    while (next < 2 && !ws.HasAmpTable[next]) ++next;
    // Tables without a flag are skipped: with flags 0 and 1 the first table request gets AmpTable1
    // and a second one fails.
    if (next >= 2 || size != WORK_STATE_AMP_TABLE_BYTES) return false;
    std::copy(tables[next]->begin(), tables[next]->end(), buffer);
    ++next;
    return true;
  };
  int err = 0;
  return out.Read(reader, err, isLayoutDoc);
}

namespace {

// The prescan distance of frame 1, taken once per task and kept by the worker.
int32_t PrescanDz1() {
  {
    // INT_MAX marks a distance not taken yet. The lock covers the two accesses to the kept value
    // but not the service call between them, so two callers may both ask and the later result
    // stays.
    std::lock_guard lock(gWorkThread.WorkLock);
    if (gWorkThread.Loop.PrescanDz1 != INT_MAX) return gWorkThread.Loop.PrescanDz1;
  }
  const int32_t dz = WorkCaptureServices().GetPrescanFocusToStartDzSteps(1);
  std::lock_guard lock(gWorkThread.WorkLock);
  gWorkThread.Loop.PrescanDz1 = dz;
  return dz;
}

void EngravingStart(TWorkState& ws, int startFrame, const TWorkOffsets& o) {
  TFrame f{};
  int32_t frames = 0;
  {
    std::lock_guard lock(gFrameSet.Lock);
    // A frame that cannot be read counts as offset 0, 0, which puts the start at the image's
    // origin.
    if (!gFrameSet.Lists[TR_VEC].GetFrame(startFrame, f)) f = TFrame{};
  }
  int workTrace = TR_NULL;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    workTrace = gWorkThread.Command.WorkTraceId;
  }
  // The trace id is checked before it indexes the lists; outside the range the frame count stays
  // 0, and a record with 0 frames is later refused by its frame check.
  if (workTrace >= 0 && workTrace < TRACE_KIND_COUNT) {
    std::lock_guard lock(gFrameSet.Lock);
    frames = gFrameSet.Lists[workTrace].GetCount();
  }
  // Relative to the workpiece zero, which PrepareWorkCtl adds afterwards. With probe 100,
  // workpiece 30, image 50 and frame x 7 the result is 100 - 30 + 50 + 7 = 127.
  ws.StartPos[0] = o.PtProbeSteps.x - o.PtWpzSteps.x + o.PtImgSteps.x + f.x;
  ws.StartPos[1] = o.PtProbeSteps.y - o.PtWpzSteps.y + o.PtImgSteps.y + f.y;
  ws.StartPos[2] = 0;
  if (XOptions.ZCtlMode == 1) {
    // Z is the difference from frame 1: distances of 250 at the start frame and 200 at frame 1
    // give 50 steps.
    ws.StartPos[2] = WorkCaptureServices().GetPrescanFocusToStartDzSteps(startFrame) - PrescanDz1();
  }

  IWorkCaptureServices& s = WorkCaptureServices();
  const TWorkDisplay d = s.GetWorkDisplay();
  std::copy(std::begin(d.WorkSel), std::end(d.WorkSel), ws.WorkSel);
  std::copy(std::begin(d.WorkSelLockedWH), std::end(d.WorkSelLockedWH), ws.WorkSelLockedWH);
  ws.OutlineWMkm = d.Outline[0];
  ws.OutlineHMkm = d.Outline[1];
  ws.StShape = d.Outline[2];
  ws.StWpzPos = d.Outline[3];
  ws.StWpzOfsX = d.Outline[4];
  ws.StWpzOfsY = d.Outline[5];
  ws.ContourPath = d.ContourPath;
  ws.NFrames = frames;
  ws.IsSecondPass = d.IsSecondPass;

  TLayer* layer = gLayers ? gLayers->GetLyrAt(-1) : nullptr;
  ws.OrigImgPath = layer ? layer->SrcPath : std::string();
  ws.Lyr = layer ? layer->Slot : -1;
  ws.Xy0Mkm[0] = layer ? layer->X : 0;
  ws.Xy0Mkm[1] = layer ? layer->Y : 0;
  ws.IsVectorLyr = layer && layer->IsVector() ? 1 : 0;
  // Without a layer the material stays all zeros, which TakeWorkStateMaterial reports as no valid
  // material.
  ws.Material.fill(0);
  if (layer) FillWorkStateMaterial(layer->Material, ws);
  ws.LayoutPath = gLayers && gLayers->IsLayout ? gLayers->LayoutPath : std::string();
  ws.GPathCount = ws.IsVectorLyr && gLayers ? static_cast<int32_t>(gLayers->PathPoints.size()) : 0;
  ws.Path.MillVOvrPercent = layer ? layer->Material.VecOverride : 0;
  ws.Path.IsMillOvrFF = layer ? layer->Material.FastFeed : 0;
}

int ToolpathStart(TWorkState& ws, int startFrame) {
  IWorkCaptureServices& s = WorkCaptureServices();
  ws.OrigImgPath = s.GetToolpathFileName();
  int32_t mkm[3] = {};
  if (!s.GetToolpathLinePos(startFrame, mkm)) mkm[0] = mkm[1] = mkm[2] = 0;
  // Micrometres become millimetres before the step conversion: 12500 gives 12.5 mm.
  for (int axis = 0; axis < 3; ++axis) ws.StartPos[axis] = MmToSteps(axis, mkm[axis] / 1000.0);
  // Y is stored with its sign turned; SaveStateToVectorCtl turns it back in milling.
  ws.StartPos[1] = -ws.StartPos[1];
  ws.Path.MillVOvrPercent = XOptions.MillVOvrPercent;
  ws.Path.IsMillOvrFF = XOptions.IsMillOvrFF;
  if (ws.Mode != MODE_MILLING) return 1;

  const bool grid = ScanSurfaceServices().HasScanGrid();
  ws.IsXScanGridExists = grid ? 1 : 0;
  // The option counts only while a grid exists, so the record cannot say "on" without one.
  ws.IsXScanGridOn = grid && XOptions.IsMillScanGridOn ? 1 : 0;
  ws.IsXScanGridApply = s.GetScanGridValue();
  TResumeGState g;
  const bool read = ToolpathServices().GetToolpathGState(startFrame, g);
  if (read && IsValidSpindle(g)) {
    ws.SpindleM = g.SpindleM;
    ws.SpindleS = g.SpindleS;
    return 1;
  }
  // An unreadable or out-of-range spindle state still leaves a usable command in the record; the 0
  // tells the caller that it is the default and not the toolpath's own.
  ws.SpindleM = 'C';
  ws.SpindleS = s.GetDefaultSpindleSpeed();
  return 0;
}

}  // namespace

int PrepareWorkCtl(int startKind, TWorkState& ws, int startFrame) {
  TWorkOffsets offsets;
  int32_t millEnd = 0;
  std::array<int32_t, 3> zero{};
  {
    // One lock for all of these, so that the offsets, the zero point and the command's ids belong
    // to the same moment.
    std::lock_guard lock(gWorkThread.WorkLock);
    offsets = gWorkOffsets;
    zero = gWorkThread.Task.WZero;
    ws.TaskTraceId = gWorkThread.Command.TaskTraceId;
    millEnd = gWorkThread.Loop.MillEndFrame_Sel;
  }
  IWorkCaptureServices& s = WorkCaptureServices();
  ws.Mode = XOptions.Mode;
  ws.MCmd = WORK_STATE_KIND;
  ws.StartFrame = startFrame;
  ws.IsSaveExit = 0;
  ws.IsStopExit = 0;
  ws.IsMillStartSel = startKind;
  ws.IsAbsCoords = XOptions.IsAbsCoords;
  ws.IsSetFocusAtWpz = XOptions.IsSetFocusAtWpz;
  // Counters and bases go back to their "nothing known yet" values, so a reused record carries
  // none of the last job's.
  ws.RsErrCount = 0;
  ws.WTimeDone = 0;
  ws.RiBase = -10000000;
  ws.ZTchBase = INT_MAX;
  ws.ZTchBasePScan = INT_MAX;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    ws.PrescanZRef = gWorkThread.Prescan.ZRef;
  }
  ws.ZCtlMode = XOptions.ZCtlMode;
  // This replaces the whole block, so the end frame, the camera and the override values of the
  // mode-specific part have to be set after it.
  ws.Path = s.GetMillPathInfo();
  ws.Path.MillEndFrame = millEnd;
  TakeViewCamera(ws.Path);

  // EngravingStart returns nothing; the comma expression makes its result 1.
  const int result = ws.Mode == MODE_ENGRAVING ? (EngravingStart(ws, startFrame, offsets), 1)
                                               : ToolpathStart(ws, startFrame);
  for (int axis = 0; axis < 3; ++axis) {
    ws.WZero[axis] = zero[static_cast<size_t>(axis)];
    // Done after the mode-specific part, which assigns StartPos afresh, and with the zero from the
    // snapshot above.
    ws.StartPos[axis] += ws.WZero[axis];
  }
  int scrollX = 0, scrollY = 0;
  ViewServices().GetScrollPos(scrollX, scrollY);
  ws.Scroll[0] = scrollX;
  ws.Scroll[1] = scrollY;
  // A record with a path too long for its field keeps its old bytes; saving it is refused.
  EncodeWorkState(ws, ws.Raw);
  return result;
}

// Works back from the absolute start place to the trace's own coordinates, using the zero and
// offsets in force now. The result equals the start frame's place only if they are still those of
// the start.
void SaveStateToVectorCtl(const TWorkState& ws) {
  IWorkCaptureServices& s = WorkCaptureServices();
  TVectorCtl vc;
  vc.ResumeFrame = ws.StartFrame;
  vc.SpindleM = ws.SpindleM;
  vc.SpindleS = ws.SpindleS;
  TWorkOffsets o;
  TWorkTask task;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    o = gWorkOffsets;
    task = gWorkThread.Task;
  }
  int32_t pause[3];
  for (int axis = 0; axis < 3; ++axis)
    pause[axis] = ws.StartPos[axis] - task.WZero[static_cast<size_t>(axis)];
  if (ws.Mode == MODE_ENGRAVING) {
    // Cancels the offsets EngravingStart added: 127 + 30 - 100 - 50 gives back frame x 7.
    pause[0] += o.PtWpzSteps.x - o.PtProbeSteps.x - o.PtImgSteps.x;
    pause[1] += o.PtWpzSteps.y - o.PtProbeSteps.y - o.PtImgSteps.y;
    pause[0] -= task.VecTraceOrgX;
    // The trace's Y runs against the machine's: with an origin of 100, a frame y of 40 becomes 60.
    pause[1] = task.VecTraceOrgY - pause[1];
    // Without a known base Z stays the start height above the workpiece zero.
    if (ws.ZCtlMode == 1 && ws.ZTchBase != INT_MAX) {
      pause[2] = ws.StartPos[2] - ws.ZTchBase - PrescanDz1();
    }
  } else if (ws.Mode == MODE_MILLING) {
    pause[1] = -pause[1];
  }
  vc.PauseX = pause[0];
  vc.PauseY = pause[1];
  vc.PauseZ = pause[2];
  // On failure the state is reset, so no half-filled one reaches the worker.
  if (!ToolpathServices().GetToolpathGState(vc.ResumeFrame, vc.GState)) vc.GState = TResumeGState{};
  {
    // Both are stored under one lock, so the worker cannot see the new record with the old start
    // index.
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.VecCtl = vc;
    gWorkThread.Loop.VecStartIndex = ws.StartFrame;
  }
  s.DrawTracePos(pause);
  if (TLogSinkProc sink = gLogSink) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "SaveStateToVectorCtl(): IsVecBack=%d, ResumeFrame=%d, Pause: (x%d, y%d, z%d)\n",
                  vc.IsVecBack ? 1 : 0, vc.ResumeFrame, vc.PauseX, vc.PauseY, vc.PauseZ);
    sink(line, true, false);
  }
}
