#pragma once
// What the display makes of the records the work thread added: the last segment and the
// contour's length and speed, a record switched off when the circle grew to its largest, the
// region the circles cover, and whether the contour has closed.

#include <cstdint>

#include "trace/escan/escan_record.h"

// Takes in the records from NArCirc up to n (the count read under the work lock), each as if
// it had come alone, elapsedMs after the scan began. True when any was new.
bool TakeEScanRecords(TEScan& e, int n, int64_t elapsedMs);
