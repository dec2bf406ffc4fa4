#pragma once
// Bringing a saved window rectangle onto the screens there are now, as the system's own
// placement call does: the screens may have changed since the rectangle was saved (a monitor
// unplugged, a smaller resolution), and a window off every screen cannot be seen or reached.

#include <vector>

#include "common/math/rect.h"

// screens: the available area of each screen (without the desktop's panels). The rectangle goes
// to the screen it overlaps most, or the nearest when it overlaps none. A side longer than that
// screen's is cut to it and the window then starts at the screen's edge on that axis; a
// rectangle that still lies off the screen moves onto it; one that shows in part stays where it
// is. An empty rectangle, or no screens, gives the rectangle unchanged.
TRect FitRectOntoScreens(const TRect& r, const std::vector<TRect>& screens);
