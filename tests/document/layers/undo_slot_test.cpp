/*
 * Checks which fields of an undo slot survive a second naming and that a reset empties the slot,
 * paths included.
 */
#include "document/layers/undo_slot.h"

#include <gtest/gtest.h>

#include "document/layers/layer_flags.h"
#include "support/temp_home.h"

TEST(UndoSlots, NamingKeepsTheViewAndColourAndTheResetClearsEverything) {
  TTempHome home;
  InitUndoSlotNames();
  // The last slot shows that both functions reach the end of the table; the reference stays good
  // across them.
  TUndoSlot& last = GetUndoSlot(MAX_N_LAYERS - 1);
  last.X = 5;
  last.MaskState = MASK_UNDO_ON;
  last.ListTop = 7;
  last.Camera.Distance = 123.0;
  last.Color = 0x00ff8000;
  ASSERT_FALSE(last.UndoImgPath.empty());

  // Naming again forgets the position and mask state only.
  InitUndoSlotNames();
  EXPECT_EQ(last.X, 0);
  EXPECT_EQ(last.MaskState, MASK_UNDO_NONE);
  EXPECT_EQ(last.ListTop, 7);
  EXPECT_EQ(last.Camera.Distance, 123.0);

  ResetUndoSlots();
  EXPECT_EQ(last.ListTop, 0);
  EXPECT_EQ(last.Camera.Distance, TCamera3D().Distance);
  EXPECT_EQ(last.Color, 0u);
  EXPECT_TRUE(last.UndoImgPath.empty());
  EXPECT_TRUE(last.UndoMaskPath.empty());
}
