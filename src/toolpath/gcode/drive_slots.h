#pragma once
// Which drive slot each of the letters X, Y, Z (and I, J, K) of a G-code line drives, from the
// configuration's MillDriveMap (which names, per drive, the axis it moves).

struct TDriveSlots {
  int OfAxis[3];  // axis 0 X, 1 Y, 2 Z -> drive slot 0..2
};

// The slots of the options in force; a map that is not a permutation reads as X, Y, Z.
TDriveSlots GetDriveSlots();
