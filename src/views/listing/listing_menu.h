#pragma once
// The listing's context menu: its commands in order for the current line and the range.

#include <vector>

// 0 stands for a separator. cur: the current line; (first, last) the range, -1 none; saved:
// a saved range exists.
std::vector<int> ListingMenuItems(int cur, int first, int last, bool saved);
