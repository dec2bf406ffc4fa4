/*
 * Checks which bytes of a setup block come from the controller and which from the PC when the two
 * are merged for a write, and how a read-back is compared with what was written. The merge tests
 * give each side its own byte values, so an output byte shows its origin. The comparison returns
 * -1 for a match, otherwise the lowest differing offset that counts.
 */
#include <gtest/gtest.h>

#include "common/files/le_bytes.h"
#include "link/exchange/setup_exchange.h"

namespace {

TSetupBytes Filled(uint8_t value) {
  TSetupBytes b;
  b.fill(value);
  return b;
}

TEST(SetupMergeTest, TheControllerKeepsItsOwnWordsAndFlagBits) {
  TSetupBytes controller = Filled(0xC0);
  TSetupBytes pc = Filled(0x11);
  // Bit 0x4000 is set here but lies outside the kept mask 0xC00080C0, so it must not pass: the
  // merged word is 0xCF0F8FCF.
  PutLe32(controller.data() + 4, 0xC000C0C0u);
  PutLe32(pc.data() + 4, 0x0F0F0F0Fu);
  const TSetupBytes out = MergeSetupForWrite(controller, pc);

  // Flag bits 0x40, 0x80, 0x8000, 0x40000000, 0x80000000 come from the controller.
  EXPECT_EQ(GetLeU32(out.data() + 4), (0x0F0F0F0Fu & ~0xC00080C0u) | (0xC000C0C0u & 0xC00080C0u));
  const struct {
    size_t Offset, Size;
    uint8_t Value;
  } spans[] = {{0, 4, 0x11},   {8, 200, 0x11}, {208, 4, 0xC0}, {212, 140, 0x11},
               {352, 4, 0xC0}, {356, 2, 0xC0}, {358, 2, 0x11}, {360, 8, 0xC0},
               {368, 192, 0x11}};
  for (const auto& s : spans)
    for (size_t i = s.Offset; i < s.Offset + s.Size; ++i) EXPECT_EQ(out[i], s.Value) << i;
}

TEST(SetupMergeTest, TheMagnetAmplitudeStaysTheControllersWhileThePowerClassAgrees) {
  TSetupBytes controller = Filled(0);
  TSetupBytes pc = Filled(0);
  PutLe32(controller.data() + 8, 2);
  PutLe32(pc.data() + 8, 2);
  controller[358] = 0xAA;
  pc[358] = 0x55;
  EXPECT_EQ(MergeSetupForWrite(controller, pc)[358], 0xAA);
  PutLe32(pc.data() + 8, 1);
  EXPECT_EQ(MergeSetupForWrite(controller, pc)[358], 0x55);
}

TEST(SetupMergeTest, ReadBackComparisonSkipsTheWordsTheControllerFills) {
  const TSetupBytes written = Filled(0x22);
  TSetupBytes back = written;
  for (size_t offset : {0, 208, 212, 220, 224, 352}) back[offset + 3] = 0x99;
  EXPECT_EQ(CompareWrittenSetup(written, back), -1);
  back[4] = 0x23;
  EXPECT_EQ(CompareWrittenSetup(written, back), 4);
  back[4] = 0x22;
  back[559] = 0;
  EXPECT_EQ(CompareWrittenSetup(written, back), 559);
  // Offset 216 lies between the skipped words at 212 and 220; being lower than 559, which still
  // differs, it is the one reported.
  back[216] = 0;
  EXPECT_EQ(CompareWrittenSetup(written, back), 216);
}

}  // namespace
