#pragma once
// The count of what a drawing held that is left out, by name: the entity type as the file
// spells it ("INSERT", "TEXT", "HATCH"), with the reason in brackets where the type itself is
// read ("ELLIPSE (arc)", "SPLINE (rational)", "SPLINE (fit points)", "POLYLINE (mesh)",
// "ARC (tilted plane)", "LINE (paper space)"). Block definitions are named by their INSERTs.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Counts one more of the name followed by the reason (empty for none) into list, new names at
// its end.
void CountDxfSkipped(std::vector<std::pair<std::string, int>>& list, std::string_view name,
                     std::string_view reason);
