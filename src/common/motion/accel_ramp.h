#pragma once
// The acceleration ramp: the controller timer period of each of n ramp steps.

struct TAccelRamp {
  int IsSingleSpeed = 0;
  int n = 1;  // number of ramp steps, 1..25000
  int A = 0;  // period at full speed, timer ticks
  int B = 0;  // start period
  int k = 1;  // step from which the square-root law gives way to halving
  int p = 0;  // period at step k
  float K = 0;  // square-root scale
};

constexpr int MAX_RAMP_STEPS = 25000;

void InitAccelRamp(TAccelRamp& r, int fullSpeedPeriod, int startPeriod, int steps, int floorPeriod);
int GetRampInterval(const TAccelRamp& r, int i);
