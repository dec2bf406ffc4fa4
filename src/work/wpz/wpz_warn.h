#pragma once
// What "Set worpiece zero point" decides before a start from a frame, apart from its window:
// whether the old zero point may be kept.

enum : int {
  WPZ_WARN_SET = 6,  // "2. Set current tool position as WPZ"
  WPZ_WARN_KEEP = 7  // "1. Do not change WPZ"
};

// "1. Do not change WPZ": with absolute coordinates the point is the machine's and is kept. With
// relative ones the controller holds it: its position is read, and a controller that lost the
// zero point says so (575), as does a refused port or a failed read (silently). True when the
// dialog ends with WPZ_WARN_KEEP.
bool WpzWarnMayKeep();
