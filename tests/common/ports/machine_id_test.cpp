/*
 * Tests how machine ids are recognised and written as text. An id lies between 0x02000000 and
 * 0x02FFFFFF and carries a 3-bit check over its low 21 bits, which a helper here computes a second
 * time. The text shows the three low bytes, lowest first, with a version in front when both of its
 * parts are given.
 */
#include "common/ports/machine_id.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The documented rule, written out independently of the implementation.
int64_t WithCheck(uint32_t payload21) {
  const uint32_t p = payload21 & 0x1FFFFF;
  // For the payload 0x030201 the four terms end in 1, 0, 4 and 3 modulo 8; their sum 8 leaves a
  // check of 0, so 0x02030201 is an id.
  const uint32_t check = (p + (p >> 3) + (p >> 7) + (p >> 16)) & 7;
  return 0x02000000 | (check << 21) | p;
}

}  // namespace

TEST(MachineId, IdsThatCarryTheirCheckAreMachineIds) {
  EXPECT_TRUE(IsMxId(0x02030201));
  EXPECT_TRUE(IsMxId(0x02000000));
  for (uint32_t p : {1u, 0x12345u, 0x0ABCDEu, 0x1FFFFFu, 0x100000u, 0x7Fu}) {
    const int64_t id = WithCheck(p);
    EXPECT_TRUE(IsMxId(id)) << std::hex << id;
    // Every other value of the check field fails.
    for (uint32_t wrong = 1; wrong < 8; ++wrong) {
      // XOR with 1 to 7 in bits 21 to 23 yields the seven other check values in turn.
      EXPECT_FALSE(IsMxId(id ^ (int64_t{wrong} << 21))) << std::hex << id;
    }
  }
}

TEST(MachineId, ValuesOutsideTheIdRangeAreNoIds) {
  // The last value has a proper id in its low 32 bits, so it would pass if the argument were cut
  // to 32 bits.
  for (int64_t v : {int64_t{-1}, int64_t{0}, int64_t{7}, int64_t{100}, int64_t{0x01FFFFFF},
                    int64_t{0x03000000}, int64_t{0x03030201}, int64_t{0x102030201}}) {
    EXPECT_FALSE(IsMxId(v)) << std::hex << v;
  }
}

TEST(MachineIdText, IdBytesFromTheLowestUp) {
  std::string text = "stale";
  EXPECT_TRUE(FormatMxVersionId(0x02030201, text));
  EXPECT_EQ(text, "001.002.003");
  const int64_t id = WithCheck(0x1FFFFF);
  EXPECT_TRUE(FormatMxVersionId(id, text));
  // The check shares the third byte with the payload's top five bits. Here the check is 4 and
  // those bits are 31, so the number is 4 * 32 + 31 = 159.
  EXPECT_EQ(text, "255.255." + std::to_string((id >> 16) & 0xFF));
}

TEST(MachineIdText, NoIdGivesZerosAndFalse) {
  std::string text;
  for (int64_t v : {int64_t{-1}, int64_t{0}, int64_t{7}, int64_t{0x03030201},
                    int64_t{0x02030201} ^ (int64_t{1} << 21)}) {
    EXPECT_FALSE(FormatMxVersionId(v, text)) << std::hex << v;
    EXPECT_EQ(text, "000.000.000");
  }
}

TEST(MachineIdText, VersionGoesFirstWhenComplete) {
  struct {
    uint8_t Version;
    char Letter;
    const char* Text;
  } cases[] = {
      {98, 'A', "12.2A - 001.002.003"},  // 8 x 12 + 2
      {8, 'C', " 1.0C - 001.002.003"},   // the tens of the major version blank
      {255, 'P', "31.7P - 001.002.003"},
      {0, 'A', "001.002.003"},  // incomplete: nothing for the version
      {98, 0, "001.002.003"},
  };
  for (const auto& c : cases) {
    std::string text;
    EXPECT_TRUE(FormatMxVersionId(0x02030201, text, c.Version, c.Letter));
    EXPECT_EQ(text, c.Text);
  }
  std::string text;
  // The version is written even though 5 is no id; the return value speaks of the id alone.
  EXPECT_FALSE(FormatMxVersionId(5, text, 98, 'A'));
  EXPECT_EQ(text, "12.2A - 000.000.000");
}
