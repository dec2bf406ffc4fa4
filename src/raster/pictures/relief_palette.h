#pragma once
// The palette of the relief scanner's pictures: scanned heights in greys, the marks of the
// relief's mask in tints above them. The screen shows relief pictures with it, and their files
// carry it.

#include <cstdint>

// The relief palette as 256 entries (blue, green, red, 0): 0 black; 1..127 grey i + 32;
// 128..254 (i - 96, i - 96, i - 64); 255 red.
void FillReliefScreenPalette(uint8_t* palette1024);
