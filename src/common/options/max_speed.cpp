/*
 * Picks a record's top speed; the laser mode comes from the global XOptions, the limits from this
 * record.
 */
#include <algorithm>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "common/motion/reachable_feed.h"

int TOptions::GetMaxSpeed() const {
  if (!gMainFrame || !XOptions.IsLaserEngrave) return VMax;
  const int laserMax = LaserType == 0 ? LaserVMax : LaserVMaxDiode;
  return std::min(laserMax, CalcReachableFeed(AccLaserMmSec2, *this));
}
