#pragma once
// What the undo record keeps per layer slot between an operation and its undo: the layer's
// position, mask state, vector view, 3D camera and colour before the operation, and the two
// working files that hold its picture (or vector file) and mask as they were.

#include <array>
#include <cstdint>
#include <string>

#include "document/layers/layer_flags.h"

// The 3D view's camera: distance, two values of its own and the orientation quaternion in x,
// y, z, w order (the identity by default).
struct TCamera3D {
  double Distance = 300.0;
  double A = 0.0, B = 0.0;
  std::array<double, 4> Quat{0.0, 0.0, 0.0, 1.0};
};

// 0 no mask, 1 mask loaded and off, 2 on, 3 on and inverted.
enum TMaskUndoState : uint8_t {
  MASK_UNDO_NONE = 0,
  MASK_UNDO_OFF = 1,
  MASK_UNDO_ON = 2,
  MASK_UNDO_INVERTED = 3,
};

struct TUndoSlot {
  int32_t X = 0, Y = 0;
  uint8_t MaskState = MASK_UNDO_NONE;
  int32_t ListTop = 0, ListCursor = 0;
  int32_t SelFirst = -1, SelLast = -1;
  TCamera3D Camera;
  uint32_t Color = 0;
  std::string UndoImgPath;   // "imgu%02dl.kwv"
  std::string UndoMaskPath;  // "imgum%02dl.kwv"
};

// The slot's entry (slot 0..29, unchecked).
TUndoSlot& GetUndoSlot(int slot);
// Names every slot's undo files and resets its saved position and mask state.
void InitUndoSlotNames();
// Every slot as at the program's start: nothing saved in it and its files not named yet. Tests
// call it so that none sees what another left in the undo record.
void ResetUndoSlots();
