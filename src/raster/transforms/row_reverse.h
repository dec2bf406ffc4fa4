#pragma once
// Reversing a row of pixels in place, for the writers that mirror a picture: a byte at a time
// this costs as much as reading and writing the row.

#include <cstddef>
#include <cstdint>

// Exchanges bytes i and n - 1 - i of the row for every i < n / 2.
void ReverseRowBytes(uint8_t* row, std::size_t n);
