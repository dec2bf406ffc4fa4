#pragma once
// The highest laser feed that an acceleration reaches over the configured ramp.

class TOptions;

// Feed in mm/min reached with the acceleration (mm/s²) over the engraving X step, capped by the
// top speed of the record's laser.
int CalcReachableFeed(int accelMmSec2, const TOptions& o);
