/*
 * Converts an axis order between text and indices: "ZXY" is {2, 0, 1}.
 */
#include "common/config/axis_order.h"

bool ParseAxisOrder(std::string_view text, std::array<int, 3>& axes) {
  if (text.size() != 3) return false;
  std::array<int, 3> order{};
  bool seen[3] = {false, false, false};
  for (size_t i = 0; i < 3; ++i) {
    const int axis = text[i] - 'X';
    // Three letters in range without a repeat must name every axis; "XXY" fails at its second
    // letter.
    if (axis < 0 || axis > 2 || seen[axis]) return false;
    seen[axis] = true;
    order[i] = axis;
  }
  axes = order;
  return true;
}

std::string FormatAxisOrder(const std::array<int, 3>& axes) {
  std::string s;
  for (int axis : axes) s += static_cast<char>('X' + axis);
  return s;
}
