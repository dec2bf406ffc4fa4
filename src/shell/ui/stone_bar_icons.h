#pragma once
// The pictures of the Workpiece panel's light buttons, drawn at 16 x 16.

#include <QImage>

enum : int {
  STONE_ICON_MANUAL_ZERO = 438,  // a cross-hair: the zero point set by hand
  STONE_ICON_APPLY_SIZE = 955,   // a tick: confirm the new size
};

QImage StoneBarIcon(int iconId);
