#pragma once
// What the magnet test window shows apart from its window: its title by the test kind, and the
// read-outs of the measurement in sensor units.

#include <string>

struct TMgTestOpt;

// "Oscillation", "Transfer characteristic" or "Frequency response" by CurMgTest (empty for any
// other); Test 1 adds its frequency, amplitude (ampScale raw units to one shown), request time
// and ", MgUp".
std::string MgTestTitle(const TMgTestOpt& o, int ampScale);

struct TMgReadouts {
  std::string Tcnt;  // time per sample, ms
  std::string Rs;    // link errors counted
  std::string Am;    // lowest .. highest
  std::string A0;    // the centre; empty when it is far off (more than 100)
  std::string D;     // the magnitude
  bool operator==(const TMgReadouts&) const = default;
};

// The magnitude (highest - lowest) / s in sensor units; 0 while nothing was measured.
double MgMagnitude(double low, double high, double s);

// The read-outs of raw lowest and highest values (none: 1,000,000 and -1,000,000), the time
// per sample, the error count and the sensor scale s (raw units per sensor unit).
TMgReadouts FormatMgReadouts(double low, double high, double periodMs, int errors, double s);
