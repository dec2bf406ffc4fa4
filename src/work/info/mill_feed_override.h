#pragma once
// The milling feed override (MillVOvrPercent) as the information bar's field sets it, and as the
// controller's report of a new override at the machine does.

// percent is taken when it lies in 5..400; the time still to mill follows, and running work
// hears of an accepted value unless the controller reported it. false: refused, nothing changes.
bool SetMillFeedOverride(int percent);
