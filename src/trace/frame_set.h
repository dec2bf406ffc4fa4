#pragma once
// The trace set: the one set of frame lists of the program, one per trace kind, the lock that
// guards them (the trace lock), and the state, progress, statistics and cache key of the raster
// trace of the work layer. The same lock guards the layer table's frames-dirty mask and every
// layer's work time, which the trace thread writes when it has built a raster layer's trace.

#include <atomic>
#include <cstdint>
#include <mutex>

#include "common/math/rect.h"
#include "trace/frames/frame_list.h"

class CKweltDoc;
class TLayer;

constexpr int TRACE_KIND_COUNT = 5;

// Outcomes of the last trace check (Reason).
enum : int32_t {
  TRC_STARTED = 0,      // a build was started or is running
  TRC_NOTHING = 1,      // nothing to do
  TRC_EMPTY_RECT = 2,   // the work region is empty
  TRC_TOO_WIDE = 3,     // the work region is wider than the controller takes
  TRC_NOT_STOPPED = 4,  // the running build could not be stopped
  TRC_UP_TO_DATE = 5,   // the trace is current
  TRC_NO_PICTURE = 6    // no document, layer or picture file
};

// State of the raster trace.
enum : int32_t { TRS_NONE = 0, TRS_BUILDING = 1, TRS_READY = 2 };

class TFrameSet {
 public:
  TFrameSet();
  ~TFrameSet();
  TFrameSet(const TFrameSet&) = delete;
  TFrameSet& operator=(const TFrameSet&) = delete;

  // The trace lock. Recursive: the trace thread may report a layer's time while it holds it.
  std::recursive_mutex Lock;

  int32_t State = TRS_NONE;
  int32_t Reason = TRC_STARTED;
  // Asks the builder to stop; every pass polls it. Cleared only by Reset.
  std::atomic<bool> StopFlag{false};
  // Progress, written by the trace thread without the lock.
  std::atomic<int32_t> NStages{1};
  std::atomic<int32_t> StagesDone{1};
  std::atomic<int32_t> StagePercent{0};
  std::atomic<int32_t> NCells{0};
  // Statistics of the built trace.
  int32_t EngrCells = 0;
  int32_t IsCells = 0;
  int32_t IsCellsSlower = 0;
  double EngrAreaMm2 = 0;
  double TimeMs = 0;
  double SavedMs = 0;
  int32_t CellsPerMm = 10;
  int64_t StartTick = 0;  // steady-clock milliseconds when the thread started
  CKweltDoc* Doc = nullptr;
  TLayer* Layer = nullptr;
  TLayer* BusyLayer = nullptr;
  // The cache key and what is stored with it.
  TRect Rect;
  int32_t EffStepX = 0, EffStepY = 0, EffStepZ = 0;
  int32_t HStep = 0;
  int32_t HStepWork = 0;
  int32_t CpStep = 0;
  int32_t GridStepX = 0;
  int32_t V = 0;
  int32_t MtMode = -1;
  int32_t CombM = 1;
  int32_t NPasses = 0;
  int32_t AmpRaster = 0;
  int32_t IsUnidir = 0;
  int32_t IsTwoWay = 0;
  int32_t IsTurbo = 0;
  int32_t ToneMask0 = 0, ToneMask1 = 0;
  int32_t MaskOn = 0, MaskMode = 0;
  int32_t RampMkm = 0;
  int32_t RampSteps = 0;
  int32_t RampTime = 0;
  // The frame lists by trace kind (TR_BMP .. TR_MOVE).
  TFrameList Lists[TRACE_KIND_COUNT];
  // The contour trace's length and time, and the rectangle (1/16000 mm) of the layers whose
  // union an engraving contour was traced on: its frames are shifted by its left and top.
  double ContLenMm = 0;
  int32_t ContTimeMs = 0;
  TRect ContourRect;

  // Clears the raster trace's state, statistics and key; empties the TR_BMP list (onlyRaster)
  // or all five. Reason and NCells keep their values.
  void Reset(bool onlyRaster);
  // The trace of the kind has frames; TR_BMP only once its build is finished.
  bool HasFrames(int kind);
  // The build's progress: 100 when ready, otherwise at most 99.
  int GetDonePercent();
  // Builds the raster trace of the key's layer on the trace thread; 1 with frames.
  int BuildBmpTrace();
};

extern TFrameSet gFrameSet;
