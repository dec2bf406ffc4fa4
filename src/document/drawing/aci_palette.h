#pragma once
// The colours a DXF drawing names by number: the standard palette of 256 entries.

#include <cstdint>

// The RGB colour of a DXF colour number as 0x00BBGGRR (red in the low byte); numbers outside
// 0..255 give black.
uint32_t AciToRgb(int aci);
