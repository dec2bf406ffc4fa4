#pragma once
// How often the relief pane follows a running scan: a new picture at most once in 500 ms plus
// the time the pane's last drawing took, so that a slow surface never takes the window's time
// from the scan's own read-outs.

#include <cstdint>

class TScanRedrawGate {
 public:
  // New points came in at nowMs (a clock's ticks, which may wrap): whether the pane is to be
  // drawn again now.
  bool Due(uint32_t nowMs, int64_t lastDrawMs);

 private:
  bool Started = false;
  uint32_t LastMs = 0;
};
