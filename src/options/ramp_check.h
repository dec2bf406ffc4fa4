#pragma once
// The acceleration ramps of impact engraving come to whole motor steps; a change is shown
// before the options are taken.

#include <string>

class TOptions;

// Rounds AccRampMkm ("standard") and AccRampTurboMkm ("turbo") to whole steps; the lines of
// message 754 for those that changed, empty when none did.
std::string QuantizeRamps(TOptions& o);
