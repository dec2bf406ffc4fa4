// The controller's header and state record as plain data.

#include "link/exchange/mx_header.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "link/wire/mx_state.h"

namespace {

// A header that passes both checks, from which each case changes one byte. Byte 0 is the version,
// bytes 2 and 3 hold the board bits, and bytes 4 and 5 the setup size, 0x0230 or 560. The trailing
// nines are filler that neither check looks at.
std::array<uint8_t, MX_HEADER_SIZE> GoodHeader() {
  return {98, 'C', 0x08, 0, 0x30, 0x02, 24, 28, 36, 76, 44, 2, 9, 9, 9, 9, 9, 9};
}

}  // namespace

TEST(MxHeader, FormAndVersion) {
  struct {
    int Byte;
    uint8_t Value;
    bool WellFormed;
    int OtherVersion;
  } cases[] = {
      {-1, 0, true, 0},   {0, 97, true, 1},   {0, 99, true, 1},   {0, 40, true, 1},
      {0, 39, false, 1},  {0, 0x2F, true, 1}, {1, 'A', true, 0},  {1, 'Z', true, 0},
      {1, 'a', false, 0}, {1, '@', false, 0}, {1, '[', false, 0}, {4, 0x31, true, 1},
      {5, 0x03, true, 1}, {6, 25, true, 1},   {7, 29, true, 1},   {8, 35, true, 1},
      {9, 77, true, 1},   {10, 43, true, 1},  {11, 0, false, 0},  {11, 1, true, 0},
      {11, 4, true, 0},   {11, 5, false, 0},  {12, 0, true, 0},   {17, 0xFF, true, 0},
  };
  // Byte -1 leaves the header as it is. The two checks are independent: a version of 39 fails
  // both, 40 is well formed but another version, and a lower-case letter in byte 1 breaks only the
  // form. Byte 11 must be 1 to 4, and a changed size in bytes 4 to 10 only marks another version.
  for (const auto& c : cases) {
    auto h = GoodHeader();
    if (c.Byte >= 0) h[static_cast<size_t>(c.Byte)] = c.Value;
    EXPECT_EQ(IsSetupHeaderWellFormed(h.data()), c.WellFormed) << c.Byte << "=" << int(c.Value);
    EXPECT_EQ(CheckSetupHeader(h.data()), c.OtherVersion) << c.Byte << "=" << int(c.Value);
  }
}

// Only a firmware above this protocol's version makes the program the older side; a
// difference in the record sizes alone does not.
TEST(MxHeader, NewerFirmware) {
  struct {
    int Byte;
    uint8_t Value;
    bool Newer;
  } cases[] = {{-1, 0, false}, {0, 99, true},  {0, 0xFF, true}, {0, 97, false},
               {0, 40, false}, {4, 0x31, false}, {9, 77, false}};
  // The version is compared as an unsigned byte against 98, so 0xFF is newer and 97 is not.
  for (const auto& c : cases) {
    auto h = GoodHeader();
    if (c.Byte >= 0) h[static_cast<size_t>(c.Byte)] = c.Value;
    EXPECT_EQ(IsNewerFirmware(h.data()), c.Newer) << c.Byte << "=" << int(c.Value);
  }
}

TEST(MxHeader, BoardBits) {
  struct {
    uint16_t Bits;
    int Board, Drive;
  } cases[] = {{0x0000, 1, 0}, {0x0008, 0, 0}, {0x0002, 1, 1}, {0x0004, 1, 2},
               {0x0006, 1, 1}, {0x000C, 0, 2}, {0x000A, 0, 1}, {0xFFF1, 1, 0}};
  // Bit 0x08 gives board 0, and its absence board 1. Bit 0x02 gives drive 1 and wins over 0x04,
  // which gives drive 2, so 0x0006 is drive 1. Other bits are ignored, as 0xFFF1 shows.
  for (const auto& c : cases) {
    auto h = GoodHeader();
    h[2] = static_cast<uint8_t>(c.Bits);
    h[3] = static_cast<uint8_t>(c.Bits >> 8);
    // Start values that no case expects, so both outputs must really be written.
    int board = -1;
    int drive = -1;
    GetHeaderBoard(h.data(), board, drive);
    EXPECT_EQ(board, c.Board) << c.Bits;
    EXPECT_EQ(drive, c.Drive) << c.Bits;
  }
}

TEST(MxState, FieldsAtTheirOffsetsLittleEndian) {
  // Each field is chosen so that the byte at offset n holds n + 1, which makes a misplaced field
  // visible at once. The second field is the exception: -2 becomes FE FF FF FF and tests the sign.
  const TMxState s{0x04030201, -2, 0x0C0B0A09, 0x100F0E0D, 0x14131211, 0x18171615, 0x1A19,
                   0x1C1B};
  uint8_t bytes[MX_STATE_SIZE] = {};
  EncodeMxState(s, bytes);
  const uint8_t expected[MX_STATE_SIZE] = {1,    2,    3,    4,    0xFE, 0xFF, 0xFF, 0xFF, 9,    10,
                                           11,   12,   13,   14,   15,   16,   0x11, 0x12, 0x13, 0x14,
                                           0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C};
  for (int i = 0; i < MX_STATE_SIZE; ++i) EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;
  EXPECT_EQ(DecodeMxState(bytes), s);
}
