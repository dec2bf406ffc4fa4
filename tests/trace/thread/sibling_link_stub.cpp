// STAND-IN FOR THE MERGE ONLY - THE LEAD DELETES THIS FILE (and its line in the top-level
// CMakeLists.txt) WHEN THE BRANCHES OF THE TRACE BUILDER, THE FRAME LISTS AND THE TRACE SET ARE
// MERGED.
//
// The trace thread calls the raster trace builder (TBmpTrace), the frame lists (TFrameList)
// and TFrameSet::Reset / GetDonePercent, which are written on other branches at the same time.
// These temporary definitions let this branch link and test the thread on its own: the build
// takes a short while, polling the stop flag in small steps, and yields a three-frame trace.

#include <chrono>
#include <mutex>
#include <thread>

#include "document/layers/layer.h"
#include "raster/pictures/img_file.h"
#include "trace/frame_set.h"
#include "trace/frames/frame_list.h"
#include "trace/raster/bmp_trace.h"
#include "trace/trace_kinds.h"

// ---- TBmpTrace ----

TBmpTrace::TBmpTrace(const char* name) : FileName(name) {}

TBmpTrace::~TBmpTrace() { Free(); }

void TBmpTrace::Free() {
  Cells.clear();
  Runs.clear();
  File.reset();
  Map = nullptr;
}

void TBmpTrace::Init(int mode, bool, std::atomic<bool>* stopFlag, TLayer* layer, int cellSize) {
  TraceMode = mode;
  Layer = layer;
  StopRef = stopFlag ? stopFlag : &OwnStop;
  CellSize = cellSize;
  std::lock_guard lock(gFrameSet.Lock);
  Width = gFrameSet.Rect.right - gFrameSet.Rect.left;
  Rows = gFrameSet.Rect.bottom - gFrameSet.Rect.top;
}

int TBmpTrace::Build(bool rowsOnly, int tag) {
  Tag = tag;
  for (int i = 0; i < 20; ++i) {
    if (IsStopped()) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    gFrameSet.StagePercent = i * 5;
  }
  gFrameSet.StagesDone = gFrameSet.StagesDone + 1;
  Cells.assign(1, TCell{});
  TotalMs = (rowsOnly ? 2.0 : 1.0) * Width * Rows;
  return IsStopped() ? 0 : 1;
}

int TBmpTrace::BuildFrames(TFrameList& list) {
  if (!list.HasArray() || Cells.empty() || IsStopped()) return 0;
  TFrame f{};
  f.kind = FRM_START;
  list.SetFrame(0, f);
  f.kind = FRM_LINE;
  f.flags = FRF_FWD;
  f.l = {0, Width, 0};
  list.SetFrame(1, f);
  f = TFrame{};
  f.kind = FRM_END;
  list.SetFrame(2, f);
  return 1;
}

void GetAccelRamp(int, int period, int rampMkm, int, int32_t& rampSteps, int32_t& rampTime) {
  rampSteps = rampMkm / 10;
  rampTime = period * rampSteps;
}

// ---- TFrameList ----

void TFrameList::Clear() {
  frames.clear();
  hasArray = false;
  kind = 0;
  nRecords = nLines = 0;
  lineIndex.clear();
}

void TFrameList::InitArray() {
  frames.clear();
  hasArray = true;
  bigGrowth = true;
}

int TFrameList::InitFromLines(const TLayer& layer) {
  Clear();
  kind = TR_VEC;
  return layer.IsUsed() && layer.IsVector() && layer.VecPath ? 1 : 0;
}

int TFrameList::GetCount() const { return kind == TR_VEC ? nRecords : static_cast<int>(frames.size()); }

int TFrameList::GetLineCount() const {
  if (kind == TR_VEC) return nLines;
  return frames.empty() ? 0 : frames.back().line + 1;
}

void TFrameList::SetFrame(int i, const TFrame& frame) {
  if (i < 0) return;
  if (static_cast<size_t>(i) >= frames.size()) frames.resize(static_cast<size_t>(i) + 1);
  frames[static_cast<size_t>(i)] = frame;
  hasArray = true;
}

// ---- TFrameSet ----

void TFrameSet::Reset(bool onlyRaster) {
  std::lock_guard lock(Lock);
  State = TRS_NONE;
  StopFlag = false;
  StagePercent = 0;
  EngrCells = 0;
  EngrAreaMm2 = 0;
  IsCells = IsCellsSlower = 0;
  TimeMs = SavedMs = 0;
  StartTick = 0;
  Doc = nullptr;
  Layer = BusyLayer = nullptr;
  Rect = {};
  EffStepX = EffStepY = EffStepZ = HStep = HStepWork = CpStep = GridStepX = V = 0;
  NPasses = AmpRaster = IsUnidir = IsTwoWay = IsTurbo = 0;
  ToneMask0 = ToneMask1 = MaskOn = MaskMode = RampMkm = RampSteps = RampTime = 0;
  ContLenMm = 0;
  ContTimeMs = 0;
  NStages = 1;
  StagesDone = 1;
  CellsPerMm = 10;
  MtMode = -1;
  CombM = 1;
  for (int k = 0; k < (onlyRaster ? 1 : TRACE_KIND_COUNT); ++k) Lists[k].Clear();
}

int TFrameSet::GetDonePercent() {
  std::lock_guard lock(Lock);
  if (State == TRS_READY) return 100;
  const int p = (StagesDone * 100 + StagePercent) / NStages;
  return p < 99 ? p : 99;
}
