#pragma once
// Scans along one row of mask bytes or heights, eight bytes at a time: a new scan window's fill
// and its search run over whole rows of a grid of millions of cells between two data requests.

#include <cstdint>

// The first column in [from, to) whose byte has none of the bits, else to.
int32_t FindMaskClear(const uint8_t* row, int32_t from, int32_t to, uint8_t bits);
// The first column in [from, to) whose byte has one of the bits, else to.
int32_t FindMaskSet(const uint8_t* row, int32_t from, int32_t to, uint8_t bits);
// Sets the bits in the bytes of [from, to).
void SetMaskBits(uint8_t* row, int32_t from, int32_t to, uint8_t bits);
// Clears the bits off and sets the bits on in the bytes of [from, to).
void ReplaceMaskBits(uint8_t* row, int32_t from, int32_t to, uint8_t off, uint8_t on);
// The first column in [from, to) whose height is 0, else to.
int32_t FindZeroHeight(const int16_t* row, int32_t from, int32_t to);
