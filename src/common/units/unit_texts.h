#pragma once
// Unit names shown beside lengths and feeds: inches or millimetres by the option IsInches.

#include <string>

// The unit names by their string-table ids.
constexpr int STR_UNIT_INCH = 191;       // "inch"
constexpr int STR_UNIT_INCH_MARK = 193;  // the inch mark
constexpr int STR_UNIT_MM = 813;         // "mm"

// "inch" (191) while inches are shown, else "mm" (813).
std::string LengthUnitText();

// Appends the unit of a tool-panel control to its hint: the length unit for the length
// controls, "inch/min" (201) or "mm/min" (200) for the feed control 1154, always "mm" for
// control 1353; nothing for any other control.
void AppendUnitsToHint(int controlId, std::string& text);
