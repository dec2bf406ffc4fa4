#pragma once
// Keeping a row of the Layers panel in sight. Rows run from the top of the list down to
// display position 0 at the bottom.

#include <optional>

// The list's new scroll offset that brings the row at the position into view, or none when its
// top already lies within [rowH / 2 - rowH, listH - rowH / 2) of the list. The new offset puts
// one row's space below it, clamped to 0..scrollMax.
std::optional<int> ScrollToLyrOffset(int pos, int count, int rowH, int listH, int scroll,
                                     int scrollMax);
