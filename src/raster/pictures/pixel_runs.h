#pragma once
// The rules of picture reads and writes applied to runs of bytes at once: adding or removing
// the run's offset code, and combining pixels with their mask pixels. Reading a whole picture
// pixel by pixel through these rules would cost more than the halftone itself.

#include <cstddef>
#include <cstdint>

// dst[i] = src[i] plus (Add) or minus (Remove) code[(start + i) mod PIXEL_OFFSET_TABLE_SIZE],
// modulo 256, for i < n; dst may be src.
void AddOffsetCode(uint8_t* dst, const uint8_t* src, std::size_t start, std::size_t n,
                   const uint8_t* code);
void RemoveOffsetCode(uint8_t* dst, const uint8_t* src, std::size_t start, std::size_t n,
                      const uint8_t* code);

// v[i] combined with mask[i] for i < n: capped at it (clear false), or 0 where it is not 0
// (clear true).
void ApplyMaskRun(uint8_t* v, const uint8_t* mask, std::size_t n, bool clear);
