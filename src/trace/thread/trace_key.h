#pragma once
// The cache key of the raster trace: everything of the layer, its material, the work region and
// the options that shapes the trace. A trace is rebuilt when the key of its layer differs from
// the one stored with the trace set when its build started.

#include <cstdint>

#include "common/math/rect.h"

class CKweltDoc;
class TFrameSet;
class TLayer;

struct TTraceKey {
  TLayer* Layer = nullptr;
  TRect Rect;  // normalised, in pixels of the working picture
  int32_t EffStepX = 0, EffStepY = 0, EffStepZ = 0;
  int32_t HStep = 0;
  int32_t HStepWork = 0;
  int32_t CpStep = 0;
  int32_t V = 0;
  int32_t MtMode = 0;
  int32_t CombM = 1;
  int32_t IsUnidir = 0;
  int32_t NPasses = 0;
  int32_t AmpRaster = 0;
  int32_t IsTurbo = 0;
  int32_t RampMkm = 0;
  int32_t ToneMask0 = 0, ToneMask1 = 0;
  int32_t MaskOn = 0, MaskMode = 0;
};

// The key of the layer's trace over the rectangle, with the options in force.
TTraceKey MakeTraceKey(TLayer& layer, const TRect& rect);
// The set's stored key equals this one. Under the trace lock.
bool IsTraceKeyEqual(const TFrameSet& set, const TTraceKey& key);
// Stores the key in the set with what goes with it: the document, the derived words
// (IsTwoWay, CombM, CellsPerMm, GridStepX) and the engraving-speed ramp of X. Under the trace
// lock.
void StoreTraceKey(TFrameSet& set, const TTraceKey& key, CKweltDoc* doc);
