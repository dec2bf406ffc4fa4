#pragma once
// The input contour while its command runs: the events the link queued become points, and the
// panel and the controller's point count follow every change.

#include "work/icont/icont_frame.h"

// Takes the oldest queued event, if any, and applies it: an added point's head position is
// taken from the workpiece zero point in micrometres; delete drops the last point, clear all.
// The work monitor calls it on every poll while the input-contour command runs.
void UpdateProcessInfo_ICont();
// After any change of the points: the count the controller is told (under the work lock), the
// bounds and the crossing, the panel's points mark and its values (ICONT_SHOW_* bits).
void UpdateIContPanel(int flags = ICONT_SHOW_ALL);
