#pragma once
// The log line of an edge-scan record.

#include <string>

#include "trace/escan/escan_point.h"

// "ic=...: ptc(...), rc=..." with the angle where the edge was found, the start angle and the
// flags set. Circles of a radius below 1 step have no angle step: their angles are left out.
std::string DumpContourPoints(const TEScanPt& p, int index);
