/*
 * Keeps the program's set of frame lists with the raster trace's state and cache key, and answers
 * which traces have frames and how far a build is. Reset also runs on construction and
 * destruction; it and both queries take the trace lock themselves.
 */
#include "trace/frame_set.h"

#include "trace/thread/wait_trace_text.h"
#include "trace/trace_kinds.h"

TFrameSet gFrameSet;

TFrameSet::TFrameSet() {
  Reset(false);
  // Comes after Reset, because Clear sets each list's kind to 0.
  for (int kind = 0; kind < TRACE_KIND_COUNT; ++kind) Lists[kind].kind = kind;
  Reason = TRC_STARTED;
}

TFrameSet::~TFrameSet() { Reset(false); }

void TFrameSet::Reset(bool onlyRaster) {
  std::lock_guard lock(Lock);
  State = TRS_NONE;
  StopFlag = false;
  NStages = 1;
  StagesDone = 1;
  StagePercent = 0;
  EngrCells = 0;
  IsCells = 0;
  IsCellsSlower = 0;
  EngrAreaMm2 = 0;
  TimeMs = 0;
  SavedMs = 0;
  CellsPerMm = 10;
  StartTick = 0;
  Doc = nullptr;
  Layer = nullptr;
  BusyLayer = nullptr;
  Rect = TRect{};
  EffStepX = EffStepY = EffStepZ = 0;
  HStep = 0;
  HStepWork = 0;
  CpStep = 0;
  GridStepX = 0;
  V = 0;
  MtMode = -1;
  CombM = 1;
  NPasses = 0;
  AmpRaster = 0;
  IsUnidir = 0;
  IsTwoWay = 0;
  IsTurbo = 0;
  ToneMask0 = ToneMask1 = 0;
  MaskOn = MaskMode = 0;
  RampMkm = 0;
  RampSteps = 0;
  RampTime = 0;
  ContLenMm = 0;
  ContTimeMs = 0;
  if (onlyRaster) {
    Lists[TR_BMP].Clear();
  } else {
    for (TFrameList& list : Lists) list.Clear();
  }
}

bool TFrameSet::HasFrames(int kind) {
  if (kind < 0 || kind >= TRACE_KIND_COUNT) return false;
  std::lock_guard lock(Lock);
  // Frames alone are not enough: in TRS_BUILDING the answer is false whatever the list holds.
  if (kind == TR_BMP) return Lists[TR_BMP].GetCount() > 0 && State == TRS_READY;
  return Lists[kind].GetCount() > 0;
}

int TFrameSet::GetDonePercent() {
  std::lock_guard lock(Lock);
  return TraceDonePercent(State, StagesDone, NStages, StagePercent);
}
