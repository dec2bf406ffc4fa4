/*
 * Tests AddLyrSlot, which puts a layer's slot into the order at a given position, or at the end
 * for -1, and sets its flags, or refuses and leaves the table as it was.
 */
#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "document/layer_test_env.h"
#include "document/load/layer_load.h"

namespace {

class AddSlot : public TLayerTableTest {};

TEST_F(AddSlot, TheSlotJoinsTheOrderWithItsKindFlags) {
  AddLayers(2);
  gLayers->CurPos = 1;
  gLayers->CurSlot = 1;
  // The cases build on each other: each expected order includes the slots added by the rows before
  // it, so they cannot be rearranged.
  struct Case {
    int slot, pos;
    bool repeat;
    uint32_t kind;
    int laser;
    std::vector<int> order;
    uint32_t flags;
  } cases[] = {
      {5, -1, false, LF_RASTER, 0, {0, 1, 5}, LF_USED | LF_RASTER},
      {7, 0, true, LF_VECTOR, 1, {7, 0, 1, 5}, LF_USED | LF_VECTOR | LF_REPEAT | LF_LASER},
      {9, 2, false, LF_RASTER, 1, {7, 0, 9, 1, 5}, LF_USED | LF_RASTER | LF_LASER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    XOptions.IsLaserEngrave = c.laser;
    TLayer& l = gLayers->GetLyr(c.slot);
    // What the flags held before does not count: repeat and laser are set exactly as asked.
    l.Flags = c.repeat ? LF_LOADING : LF_LOADING | LF_REPEAT | LF_LASER;
    ASSERT_TRUE(AddLyrSlot(l, c.pos, c.repeat, c.kind));
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(l.Flags & ~LF_LOADING, c.flags);
  }
  // The current layer is still the one it was.
  EXPECT_EQ(gLayers->CurSlot, 1);
  // The order is now 7, 0, 9, 1, 5, so CurPos must have moved from 1 to 3 to stay on slot 1.
  EXPECT_EQ(gLayers->Order[static_cast<size_t>(gLayers->CurPos)], 1);
}

TEST_F(AddSlot, APositionBeyondTheTableOrAFullTableIsRefused) {
  AddLayers(2);
  TLayer& l = gLayers->GetLyr(10);
  EXPECT_FALSE(AddLyrSlot(l, 3, false, LF_RASTER));
  EXPECT_FALSE(AddLyrSlot(l, -2, false, LF_RASTER));
  EXPECT_EQ(gLayers->Count, 2);
  EXPECT_EQ(l.Flags, 0u);
  AddLayers(MAX_N_LAYERS - 2);
  ASSERT_EQ(gLayers->Count, MAX_N_LAYERS);
  // No slot is free any more, so the layer offered is one outside the table.
  TLayer spare;
  EXPECT_FALSE(AddLyrSlot(spare, -1, false, LF_RASTER));
  EXPECT_EQ(gLayers->Count, MAX_N_LAYERS);
}

}  // namespace
