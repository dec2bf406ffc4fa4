#pragma once
// The spin buttons of the Materials panel: one click steps the value of its edit by the rule
// of that value and applies the result to the current layer's material. The up arrow
// increases the value; Ctrl takes the larger or the jumping step where the value has one.

// The spin buttons and the edit each steps.
enum : int {
  TS_STEP = 2202,    // the raster step
  TS_LEVEL = 2203,   // the tone level C
  TS_AMP = 2204,     // A at the selected level
  TS_POWER = 2205,   // P at the selected level
  TS_CLRNCE = 2206,  // the clearance
  TS_FEED = 2207,    // V
  TS_FREQ = 2208,    // F
};

// One click of the spin button; any other id does nothing.
void SpinTonesValue(int spinId, bool up, bool ctrl);

// The raw curve value one click of the A or P spin gives from raw at the tone level: level 0
// steps between "no dot" (0) and the lowest value; otherwise the next multiple of the panel's
// step (the snap step with Ctrl) beyond raw that way, within the scale's range.
int SpinCurveRaw(int raw, int level, bool up, bool ctrl);

// The feed a Ctrl click of the V spin gives: 200 mm/min that way, truncated to a multiple of
// 200, and another 200 when that lies less than 100 from the feed.
int SpinFeedCoarse(int feed, bool up);
