/*
 * Gathers the inputs of a raster trace into a plain value that can be compared and stored.
 * MakeTraceKey reads the layer's material and mask and the current options, without touching the
 * trace set. CheckIfBmpTraceExists then compares that value with the set and, for a new build, has
 * it stored together with the values derived from it. The comparison and the storing work on
 * shared fields, so the caller holds the trace lock for both.
 */
#include "trace/thread/trace_key.h"

#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "document/layers/layer.h"
#include "raster/material/ramp_services.h"
#include "raster/material/tones_layer.h"
#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"

namespace {

constexpr uint32_t kAllTones = 0xFFFFFFFFu;

}  // namespace

TTraceKey MakeTraceKey(TLayer& layer, const TRect& rect) {
  const TMaterial& m = layer.Material;
  TTraceKey k;
  k.Layer = &layer;
  k.Rect = rect;
  k.EffStepX = GetAxisStepLen(AXIS_X);
  k.EffStepY = GetAxisStepLen(AXIS_Y);
  k.EffStepZ = GetAxisStepLen(AXIS_Z);
  k.HStep = XOptions.HStep;
  // Only the step of the tool in use enters the key, so changing the other tool's step leaves the
  // trace current.
  k.HStepWork = XOptions.IsLaserEngrave ? XOptions.HStepLaser : XOptions.HStepImpact;
  k.CpStep = m.CpStep;
  k.V = m.V;
  k.MtMode = m.MtMode;
  k.CombM = m.CombM;
  k.IsUnidir = m.IsUnidir;
  k.NPasses = m.NPasses;
  k.AmpRaster = m.AmpRaster;
  k.IsTurbo = m.IsTurbo;
  k.RampMkm = GetRampLenFor(m, 0);
  // With both masks full the key keeps its zeros, the same as for a layer without tone engraving.
  // Only a partial selection puts its masks into the key.
  if (IsTonesEngraveLayer(m) && !(m.SelTones0 == kAllTones && m.SelTones1 == kAllTones)) {
    k.ToneMask0 = static_cast<int32_t>(m.SelTones0);
    k.ToneMask1 = static_cast<int32_t>(m.SelTones1);
  }
  k.MaskOn = layer.MaskState.IsMaskOn;
  k.MaskMode = layer.MaskState.MaskMode;
  return k;
}

bool IsTraceKeyEqual(const TFrameSet& s, const TTraceKey& k) {
  // The layer is compared by address, and nothing here looks at its pixels. A new picture in the
  // same layer therefore needs StopTraceCalc or TRACE_REBUILD to have its trace built again.
  return s.Layer == k.Layer && s.Rect == k.Rect && s.EffStepX == k.EffStepX &&
         s.EffStepY == k.EffStepY && s.EffStepZ == k.EffStepZ && s.HStep == k.HStep &&
         s.HStepWork == k.HStepWork && s.CpStep == k.CpStep && s.V == k.V &&
         s.MtMode == k.MtMode && s.IsUnidir == k.IsUnidir && s.NPasses == k.NPasses &&
         s.AmpRaster == k.AmpRaster && s.IsTurbo == k.IsTurbo && s.RampMkm == k.RampMkm &&
         s.ToneMask0 == k.ToneMask0 && s.ToneMask1 == k.ToneMask1 && s.MaskOn == k.MaskOn &&
         s.MaskMode == k.MaskMode;
}

void StoreTraceKey(TFrameSet& s, const TTraceKey& k, CKweltDoc* doc) {
  s.Doc = doc;
  s.Layer = k.Layer;
  s.Rect = k.Rect;
  s.EffStepX = k.EffStepX;
  s.EffStepY = k.EffStepY;
  s.EffStepZ = k.EffStepZ;
  s.HStep = k.HStep;
  s.HStepWork = k.HStepWork;
  s.CpStep = k.CpStep;
  s.GridStepX = k.EffStepX;
  s.V = k.V;
  s.MtMode = k.MtMode;
  s.CombM = k.CombM;
  s.NPasses = k.NPasses;
  s.AmpRaster = k.AmpRaster;
  s.IsUnidir = k.IsUnidir;
  s.IsTwoWay = (k.NPasses == 2 || k.NPasses == 4) ? 1 : 0;
  s.IsTurbo = k.IsTurbo;
  s.ToneMask0 = k.ToneMask0;
  s.ToneMask1 = k.ToneMask1;
  s.MaskOn = k.MaskOn;
  s.MaskMode = k.MaskMode;
  // Integer division: a CpStep of 1600 gives 10 cells per mm, and 3000 gives 5. Without a step the
  // value is 10, which also avoids dividing by zero.
  s.CellsPerMm = k.CpStep > 0 ? 16000 / k.CpStep : 10;
  s.RampMkm = k.RampMkm;
  // Without a positive feed the conversion is skipped and the ramp is asked for with period 0.
  const int period = k.V > 0 ? FeedToTimerPeriod(k.V, k.EffStepX) : 0;
  GetAccelRamp(AXIS_X, period, k.RampMkm, XOptions.AccV0_X, s.RampSteps, s.RampTime);
}
