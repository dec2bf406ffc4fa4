#pragma once
// A new filter radius from the information bar: a relief shown filtered is filtered again from
// its raw heights with it. User-interface thread only.

// Keeps radiusTenths (0.1 mm) as the filter radius; when it changed, the relief's filter is on
// and no work runs, the filter runs again.
void SetReliefFilterRadius(int radiusTenths);
