#pragma once
// An order of the three axes as text ("XYZ", "ZXY", ...): the letter at position i names the
// axis (0 X, 1 Y, 2 Z) that drive i moves. The configuration key MillDriveMap uses it.

#include <array>
#include <string>
#include <string_view>

// True when the text is exactly three upper-case letters from X, Y and Z, each once; only
// then are the axes written.
bool ParseAxisOrder(std::string_view text, std::array<int, 3>& axes);

// The three letters of an order.
std::string FormatAxisOrder(const std::array<int, 3>& axes);
