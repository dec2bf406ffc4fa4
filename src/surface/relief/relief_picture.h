#pragma once
// The relief's grey picture: the picture of the relief layer that the 2D view shows.

#include <cstdint>

class TImgBuf;
class TRelief;

// The grey of a cell: 255 masked, 0 void, else (h - lowest) x 255 / (highest - lowest) of its
// height h = -abs(value), at least 2 (2 when the range is one value).
uint8_t ReliefGrey(int16_t value, uint8_t mask, int32_t lowest, int32_t highest);

// Writes every cell's grey into the picture (the relief's size; a picture of another size is
// left as it is). False when nothing was written.
bool WriteReliefPicture(const TRelief& relief, TImgBuf& picture);
