#include "common/math/checksums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(Crc8, KnownValues) {
  struct {
    std::string Text;
    uint8_t Crc;
  } cases[] = {{"", 0x00}, {"abc", 0x42}, {"123456789", 0xA1}};
  for (const auto& c : cases) EXPECT_EQ(GetCrc8(c.Text.data(), c.Text.size()), c.Crc) << c.Text;
}

TEST(Crc8, DataFollowedByItsCrcChecksToZero) {
  // The receiver's view of a block on the wire: any corruption of one byte shows.
  std::vector<uint8_t> block;
  for (int i = 0; i < 300; ++i) block.push_back(static_cast<uint8_t>(i * 37 + 11));
  block.push_back(GetCrc8(block.data(), block.size()));
  EXPECT_EQ(GetCrc8(block.data(), block.size()), 0);
  for (size_t i = 0; i < block.size(); i += 17) {
    std::vector<uint8_t> bad = block;
    bad[i] ^= 0x10;
    EXPECT_NE(GetCrc8(bad.data(), bad.size()), 0) << i;
  }
}

TEST(Crc16, KnownValuesAndEmptyText) {
  EXPECT_EQ(StrCrc16("abc"), 0x9738);
  EXPECT_EQ(StrCrc16("123456789"), 0xBB3D);
  EXPECT_EQ(StrCrc16(""), 0);
}

TEST(Crc16, ByteContinuesFromThePreviousValueUnlessRestarted) {
  Crc16Byte('a', true);
  Crc16Byte('b', false);
  EXPECT_EQ(Crc16Byte('c', false), 0x9738);
  EXPECT_EQ(gCrc16, 0x9738);
  // A restart forgets what came before.
  Crc16Byte('x', true);
  Crc16Byte('a', true);
  Crc16Byte('b', false);
  EXPECT_EQ(Crc16Byte('c', false), 0x9738);
  // A text restarts on its first character, whatever the running value was.
  Crc16Byte('z', false);
  EXPECT_EQ(StrCrc16("abc"), 0x9738);
}

TEST(Crc16, WorkStateCoversExactlyItsFirst4100Bytes) {
  std::vector<uint8_t> record(4104);
  for (size_t i = 0; i < WORK_STATE_CRC_BYTES; ++i) record[i] = static_cast<uint8_t>(i * 7);
  record[4100] = 0x12;
  record[4103] = 0x34;
  Crc16Byte(0x55, true);
  EXPECT_EQ(CalcWorkStateCrc(record.data()), 0x5F6B);
  record[4101] = 0xFF;  // behind the covered bytes: no change
  EXPECT_EQ(CalcWorkStateCrc(record.data()), 0x5F6B);
  record[4099] ^= 1;
  EXPECT_NE(CalcWorkStateCrc(record.data()), 0x5F6B);
}
