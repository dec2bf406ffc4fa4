/*
 * Turns frame WFrame of the work trace into one controller action and sends it in two passes over
 * the action code. The first pass fills ActData, which carries the flags and the byte counts;
 * after SendAction the second pass sends the data that belongs to the action. A dot row waits in
 * the worker's row buffer between the two. WFrame moves on only at the very end, so a failure at
 * any step leaves it on the same frame. Frames are copied out under the frame set's lock, which is
 * free again before anything goes out.
 */
#include "link/work_loop/wait_raster.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "common/motion/step_dividers.h"
#include "common/units/step_units.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/work_loop/wait_steps.h"
#include "link/worker/work_log.h"
#include "link/worker/work_thread.h"
#include "trace/frame_set.h"
#include "trace/rows/dot_row.h"
#include "trace/step_grid.h"
#include "trace/trace_kinds.h"

namespace {

// The protocol fault of a frame that cannot be read.
constexpr unsigned WAIT_ERR_FRAME = 1;

// Frame flags as the controller's actions read them.
constexpr uint16_t FRAME_RIGHT = 0x4;
// Not in MOVE_FLAGS: AddLevelControl reads it, because prescan values take its place when the
// command prescans.
constexpr uint16_t FRAME_ZCTL = 0x8;
constexpr uint16_t FRAME_ZOFF = 0x10;
constexpr uint16_t FRAME_MOVEOUTSW = 0x20;
constexpr uint16_t FRAME_CLRABS = 0x40;
constexpr uint16_t FRAME_ESW_NOERR = 0x80;
constexpr uint16_t FRAME_RETUNIDIR = 0x100;
constexpr uint16_t FRAME_MOVEXFIRST = 0x200;
constexpr uint16_t FRAME_ZBASE = 0x400;

struct TFlagMap {
  uint16_t Frame;
  uint32_t Act;
};
constexpr std::array<TFlagMap, 7> MOVE_FLAGS = {{{FRAME_ZOFF, AF_ZOFF},
                                                 {FRAME_CLRABS, AF_CLRABS},
                                                 {FRAME_ESW_NOERR, AF_ESW_NOERR},
                                                 {FRAME_MOVEOUTSW, AF_MOVEOUTSW},
                                                 {FRAME_RETUNIDIR, AF_RETUNIDIR},
                                                 {FRAME_MOVEXFIRST, AF_MOVEXFIRST},
                                                 {FRAME_ZBASE, AF_ZBASE}}};

// The material word that asks an impact row to interlace its lines.
constexpr int32_t AMP_RASTER_INTERLACE = 1;

// The kind is checked first because it indexes Lists.
bool ReadWorkFrame(int i, TFrame& out) {
  const int kind = gWorkThread.Command.WorkTraceId;
  if (kind < 0 || kind >= TRACE_KIND_COUNT) return false;
  std::lock_guard lock(gFrameSet.Lock);
  return gFrameSet.Lists[kind].GetFrame(i, out) != 0;
}

// Dispatch drops the result of ProcessWaitRaster, so the error set in the link is what keeps the
// locals from being written back.
void FrameError() {
  SetMxLinkError(WAIT_ERR_FRAME);
  WorkLogF("ProcessWaitData() error RS_BADFUNC: af.GetFrame() returned FALSE\n");
}

// Level control of the row or move: the prescan Z values when the command prescans, else the
// frame's own flag.
void AddLevelControl(TWaitLocals& l, const TFrame& frame, TActData& data) {
  if (l.Prescan)
    ProcessZPrescanBuf(l, l.WFrame, data, l.Request.State.Z);
  else if (frame.flags & FRAME_ZCTL)
    data.Flags |= AF_ZCTL;
}

// The raster row of a line frame, packed into the worker's row buffer. False when the line is
// longer than the buffer holds.
bool PackLine(TWaitLocals& l, const TFrame& frame, const TFrame& prev, TActData& data) {
  TWorkThread& w = gWorkThread;
  // The advance is relative to the frame before: from x 400 to x 1000 gives X = 600. Frame 0 comes
  // with itself as prev, so both values are 0 there.
  data.X = frame.x - prev.x;
  data.Y = l.WFrame != 0 ? frame.y - prev.y : 0;
  data.Flags |= (frame.flags & FRAME_RIGHT) ? AF_RIGHT : AF_LEFT;
  // Only frames with an even dz ask for interlacing; without a work layer no row does.
  if (w.WorkLyr && w.WorkLyr->Material.AmpRaster == AMP_RASTER_INTERLACE && frame.dz % 2 == 0)
    data.Flags |= AF_MGINTERLACE;
  TDotRowLink& rows = w.Blocks.RowLink;
  std::vector<uint8_t>& buffer = w.Blocks.RowBuf;
  // Added in 64 bits so that two large counts cannot overflow, with a negative count taken as 0:
  // NPreImp 8 and bw 1000 need 1008 bytes. The check must come before the packing, which is handed
  // only the buffer's address.
  const int64_t needed = int64_t{std::max(rows.NPreImp, 0)} + std::max(frame.l.bw, 0);
  if (needed > static_cast<int64_t>(buffer.size())) {
    WorkLogF("ProcessWaitData() error: frame %d needs %lld row bytes, the buffer holds %zu\n",
             l.WFrame, static_cast<long long>(needed), buffer.size());
    SetMxLinkError(WAIT_ERR_FRAME);
    return false;
  }
  int64_t timeOut = 0;
  const int n = MakeFramePixRow(rows, frame, prev.x, buffer.data(), timeOut, l.WFrame);
  data.SetRowBytes(static_cast<uint16_t>(n));
  data.Value = static_cast<int32_t>(timeOut);
  AddLevelControl(l, frame, data);
  return true;
}

// Takes dx, dy and dz as the frame holds them, without the difference to the previous frame that a
// row needs.
void MakeMove(TWaitLocals& l, const TFrame& frame, TActData& data) {
  const TWorkThread& w = gWorkThread;
  data.X = frame.dx;
  data.Y = frame.dy;
  data.Z = frame.dz;
  // Y changes sign only for a TR_SGRID task in milling mode; a positioning command keeps the
  // frame's sign.
  if (w.Opt.Mode == MD_MILL && w.Command.TaskTraceId == TR_SGRID &&
      w.Command.MCmd != MCMD_MOVEPOS)
    data.Y = -data.Y;
  for (const TFlagMap& f : MOVE_FLAGS)
    if (frame.flags & f.Frame) data.Flags |= f.Act;
  AddLevelControl(l, frame, data);
}

// An engraving tool whose steps are coarser than the machine's takes x only on its own grid.
void SnapToFastSteps(TActData& data) {
  const TWorkThread& w = gWorkThread;
  const TOptions& o = w.Opt;
  if (o.Mode != MD_ENGRAVE || w.Command.IsVecWork) return;
  std::array<int, 4> diff{};
  GetAxisShiftDiff(o.HStep, o.IsLaserEngrave ? o.HStepLaser : o.HStepImpact, diff);
  const int s = diff[AXIS_X];
  // The bounds also keep the shift in the next test valid.
  if (s <= 0 || s > 15) return;
  // On the grid the low s bits of X are 0. With s = 2 the mask is 3: X = 8 passes, X = 10 leaves 2
  // and is snapped. The unsigned cast lets negative values be tested the same way.
  if ((static_cast<uint32_t>(data.X) & ((1u << s) - 1)) == 0) return;
  data.X = SnapToStepGrid(data.X, AXIS_X, o);
  WorkLogF("Fast step error (odd coords), GetD_FS(X_CH)=%d: ActData {frame=%d, x=%d, z=%d}\n", s,
           data.Frame, data.X, data.Z);
}

// The row bytes behind ACT_LINE; every dot counts as an impact.
bool SendRow(TWaitLocals& l, const TActData& data) {
  const uint16_t n = data.RowBytes();
  // An empty row has no block on the line, so no ack may be awaited for it.
  if (n == 0) return true;
  std::vector<uint8_t>& buffer = gWorkThread.Blocks.RowBuf;
  TraceEp(52);
  if (!MxXmitBlock(n, buffer.data(), true, false, false) || !MxReadAck()) return false;
  // Counted after the ack, so a row that failed adds nothing: the bytes 0, 40, 0, 90 add 2.
  l.Impacts += static_cast<int32_t>(
      std::count_if(buffer.begin(), buffer.begin() + n, [](uint8_t b) { return b != 0; }));
  return true;
}

// The row advance of a line, and the engraved area it adds (row advance times the raster step).
void AddRowAdvance(TWaitLocals& l, const TActData& data) {
  const TWorkThread& w = gWorkThread;
  l.Status.RowAdvSum += data.Y;
  // Without a work layer the pitch is 0: the area stays as it is while RowAdvSum still grows.
  const double pitchMm = w.WorkLyr ? w.WorkLyr->Material.CpStep / 16000.0 : 0.0;
  l.Status.DistEstimate += StepsToMm(data.Y, AXIS_Y) * pitchMm;
}

}  // namespace

bool ProcessWaitRaster(TWaitLocals& l, uint8_t& act, TActData& data) {
  TFrame frame{};
  TFrame prev{};
  TraceEp(500);
  if (!ReadWorkFrame(l.WFrame, frame) || !ReadWorkFrame(l.WFrame != 0 ? l.WFrame - 1 : 0, prev)) {
    FrameError();
    return false;
  }
  TPauseBlock& p = l.Pause;
  // Three cases follow: not paused sends the frame, paused without the resume flag sends ACT_NULL,
  // and paused with it sends the frame marked AF_RESUME.
  const bool paused = p.RasterPause != 0 || l.StopRequested;
  const bool resuming = paused && p.MxResumeFlag != 0;
  act = paused && !resuming ? static_cast<uint8_t>(ACT_NULL) : static_cast<uint8_t>(frame.kind);
  data = TActData{};
  data.Frame = l.WFrame;
  if (resuming) data.Flags |= AF_RESUME;
  switch (act) {
    case ACT_LINE:
      if (!PackLine(l, frame, prev, data)) return false;
      break;
    case ACT_MOVE: MakeMove(l, frame, data); break;
    case ACT_SCAN:
      if (!PrepareScanRow(l, frame, data)) return false;
      break;
    default: break;
  }
  // Must stand between the two passes: X is final only now, and SendAction puts it on the line.
  if (act != ACT_NULL) SnapToFastSteps(data);
  TraceEp(501);
  if (!SendAction(act, data)) return false;
  switch (act) {
    case ACT_LINE:
      // The dot row goes before the prescan values; the counts of both are already out in ActData.
      if (!SendRow(l, data) || !SendPrescanBuf(data)) return false;
      AddRowAdvance(l, data);
      break;
    case ACT_MOVE:
      if (!SendPrescanBuf(data)) return false;
      break;
    case ACT_SCAN:
      if (!ExchangeScanRow(l, frame, data)) return false;
      break;
    default: break;
  }
  // Leaves before WFrame is raised, so the same frame is offered again once the job resumes.
  if (paused && !resuming) return true;
  if (resuming) p = TPauseBlock{};
  ++l.WFrame;
  return true;
}
