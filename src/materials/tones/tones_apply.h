#pragma once
// The one entry through which a value of the Materials panel reaches the current raster
// layer's material: typed (the control's text), stepped or chosen. It checks and converts the
// value, keeps feed and frequency realisable, passes the change to the layer's repeat passes,
// marks what now differs from the layer's table entry, rebuilds what depends on it and asks
// the panel to show the values again.

#include <string>

// Controls of the Materials panel that take a value.
enum : int {
  TC_STEP = 1150,
  TC_FEED = 1154,
  TC_LEVEL = 1162,
  TC_AMP = 1168,
  TC_FREQ = 1174,
  TC_POWER = 1177,
  TC_METHOD = 1253,
  TC_CLRNCE = 1353,
};

// What the panel hands over besides the value: the control's text (read when direct is 0) and
// whether Ctrl is held.
struct TApplyInput {
  std::string Text;
  bool Ctrl = false;
};

// direct 0: the control's text; 1: value, in the unit shown (mm, Hz, mm/min, level 1..256,
// displayed amplitude; the method's number for TC_METHOD). delta: spin steps of the tone level
// (negative up). Any other control id only refreshes.
void ApplyToLayer(int ctrlId, int direct, int delta, double value, const TApplyInput& in = {});

// One spin step of the frequency shown (Hz), applied to the layer; the new frequency in Hz.
double StepFrequency(double hz, bool coarse, bool downward);
