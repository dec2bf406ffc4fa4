/*
 * Tests the layer lock: a lock set on one layer of a repeat group reaches the whole group, and a
 * check refuses an operation while the layers it concerns are locked. The fixture's five slots are
 * bits of the table's LockedMask and FrameMask, which the tests set directly before the calls.
 */
#include "document/layers/layer_lock.h"

#include <gtest/gtest.h>

#include "document/fake_document_services.h"
#include "document/layer_test_env.h"
#include "support/scripted_ui.h"

namespace {

class LayerLock : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    Slots = AddLayers(5);
    // Slot 1 is the base of the passes in slots 2 and 4.
    for (int s : {1, 2, 4}) gLayers->GetLyr(s).BaseSlot = 1;
    for (int s : {2, 4}) gLayers->GetLyr(s).Flags |= LF_REPEAT;
  }
  std::vector<int> Slots;
  TFakeDocumentServices Files;
};

TEST_F(LayerLock, ARepeatPassGroupLocksAsAWhole) {
  struct Case {
    int slot;
    bool lock;
    uint32_t before, after;
  } cases[] = {
      {2, true, 0, 0b10110},
      {1, true, 0, 0b10110},
      {4, false, 0b11111, 0b01001},
      {3, true, 0b00001, 0b01001},
      {0, false, 0b11111, 0b11110},
  };
  for (const Case& c : cases) {
    gLayers->LockedMask = c.before;
    // Slots 1, 2 and 4 form one group with the bits 0b10110: unlocking slot 4 in 0b11111 leaves
    // 0b01001, while slots 0 and 3 change only their own bit.
    SetLyrLocked(gLayers->GetLyr(c.slot), c.lock);
    EXPECT_EQ(gLayers->LockedMask, c.after) << c.slot;
  }
}

TEST_F(LayerLock, LockedFrameMembersCancelTheOperation) {
  TScriptedUi ui;
  gLayers->FrameMask = 0b00011;
  gLayers->CurSlot = 0;
  gLayers->LockedMask = 0b11100;
  EXPECT_EQ(CheckLyrsUnlocked(0, false), 1);
  gLayers->LockedMask = 0b00010;
  EXPECT_EQ(CheckLyrsUnlocked(0, true), 1);  // only the current layer counts
  EXPECT_TRUE(ui.Shown().empty());

  ui.Answer(IDOK);
  EXPECT_EQ(CheckLyrsUnlocked(0, false), 0);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text,
            "Operation cancelled. Current layer or any selected layers locked.");
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  EXPECT_TRUE(Panels.BusyChanges.empty());
  EXPECT_TRUE(Panels.Focused.empty());

  ui.Answer(IDOK);
  gLayers->LockedMask = 0b00001;
  // A nonzero first argument receives the focus, and busy goes on and off once; the 0 passed above
  // causes neither.
  EXPECT_EQ(CheckLyrsUnlocked(1402, true), 0);
  EXPECT_EQ(Panels.BusyChanges, (std::vector<bool>{true, false}));
  EXPECT_EQ(Panels.Focused, std::vector<int>{1402});
}

}  // namespace
