/*
 * Turns the options, a layer's material and the motor step lengths into the limits a Z profile has
 * to keep. InitPrescanParams makes the record; SetPrescanFeed later refits it to another feed and
 * relies on the step lengths, sample spacing and Feed0 already in it. Both take the line limit
 * from PrescanDzMax, so limit and feed change together.
 */
#include "trace/prescan/prescan_params.h"

#include <algorithm>
#include <cmath>

#include "common/math/rounding.h"
#include "common/motion/calc_ramp_len.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "document/layers/layer.h"
#include "trace/step_grid.h"

namespace {

constexpr int AXIS_Z_INDEX = 2;

}  // namespace

double PrescanDzMax(const TPrescanCtl& ctl, int32_t vzMax, int32_t feed) {
  if (ctl.ZStep <= 0 || feed <= 0) return 0;
  // A sample lasts DxMkm / feed, and Z covers vzMax times that. With vzMax 300, DxMkm 100, ZStep
  // 40 and feed 2100 this is 5.71 steps, raised to 6 and returned as 6.001, so a whole increment
  // of 6 still lies below the limit.
  return std::ceil(static_cast<double>(vzMax) * ctl.DxMkm * 16 /
                   (static_cast<double>(ctl.ZStep) * feed)) +
         0.001;
}

bool InitPrescanParams(const TOptions& o, const TLayer& layer, TPrescanCtl& ctl) {
  if (!layer.IsUsed() || !layer.IsRaster()) return false;
  TPrescanCtl c;
  c.LyrSlot = layer.Slot;
  c.XStep = GetAxisStepLen(0);
  const int32_t yStep = GetAxisStepLen(1);
  c.ZStep = GetAxisStepLen(2);
  // The division drops part steps and DxMkm is then taken back from the whole ones: 100
  // micrometres at XStep 42 give 38 steps, which are 99 micrometres.
  c.DxSteps = c.XStep > 0 ? o.DxPScanMkm * 16 / c.XStep : 0;
  c.DxMkm = c.XStep * c.DxSteps / 16;
  c.DySteps = yStep > 0 ? o.DxPScanMkm * 16 / yStep : 0;
  c.DyMkm = yStep * c.DySteps / 16;
  c.Feed = c.Feed0 = layer.Material.V;
  c.FeedMin = std::min(layer.Material.V, o.VxFast);
  c.FeedDec = PRESCAN_FEED_DEC;
  c.RunExt = 0;
  c.DzMaxLine = PrescanDzMax(c, o.VzMaxPrescan, c.Feed);
  c.DzMaxMoveX = PrescanDzMax(c, o.VzMaxPrescan, o.VxFast);
  c.DzMaxMoveY = PrescanDzMax(c, o.VzMaxPrescan, o.VyFast);
  c.ZErrMaxSteps =
      c.ZStep > 0 ? RoundToInt(o.LaserPrescanZErrMaxMkm / 1000.0 * 16000.0 / c.ZStep) : 0;
  // The caller's record is written only here, so a refused layer leaves it as it was.
  ctl = c;
  return true;
}

void SetPrescanFeed(TPrescanCtl& ctl, int32_t feed, const TOptions& o) {
  const int32_t dec = ctl.FeedDec > 0 ? ctl.FeedDec : PRESCAN_FEED_DEC;
  ctl.Feed = std::max(feed / dec * dec, ctl.FeedMin);
  ctl.DzMaxLine = PrescanDzMax(ctl, o.VzMaxPrescan, ctl.Feed);
  // Measured from Feed0, not from the feed before, so repeated calls do not add up.
  const int32_t saved = CalcRampLen(ctl.Feed0, false, o) - CalcRampLen(ctl.Feed, false, o);
  ctl.RunExt = ctl.XStep > 0 ? RoundToInt(saved / 1000.0 * 16000.0 / ctl.XStep) : 0;
}

int32_t PrescanZToSteps(const TPrescanCtl& ctl, int32_t zMkm, const TOptions& o) {
  const int32_t steps = ctl.ZStep > 0 ? RoundToInt(zMkm * 16.0 / ctl.ZStep) : 0;
  return SnapToStepGrid(steps, AXIS_Z_INDEX, o);
}
