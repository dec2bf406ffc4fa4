/*
 * Checks the parameter image that SetDefaultMxImage builds: a fixed frame of bytes with a setup
 * block embedded at MX_IMAGE_SETUP_OFFSET. The frame is compared byte by byte with a hand-written
 * copy. The block is read twice, once as raw little-endian numbers at literal offsets and once
 * through Setup(), so a layout mistake shared by the serializer and its inverse would still show.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/options/options_record.h"
#include "common/setup/setup_state.h"
#include "common/options/inverter_models.h"

namespace {

// Assembles the value from its lowest byte up, so the result does not depend on the byte order of
// the machine running the test.
uint32_t Get32(const TMxParamImage& img, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t{img.Bytes[at + i]} << (8 * i);
  return v;
}
uint16_t Get16(const TMxParamImage& img, size_t at) {
  return static_cast<uint16_t>(img.Bytes[at] | (img.Bytes[at + 1] << 8));
}
int32_t SetupInt(const TMxParamImage& img, size_t offset) {
  return static_cast<int32_t>(Get32(img, MX_IMAGE_SETUP_OFFSET + offset));
}

// Every byte outside the setup block, as the controller's memory holds it after a reset.
std::array<uint8_t, MX_PARAM_IMAGE_SIZE> ExpectedFrame() {
  // Starts all zero, so any byte not set below is expected to be 0.
  std::array<uint8_t, MX_PARAM_IMAGE_SIZE> b{};
  b[36] = 0xB8;  // 3000
  b[37] = 0x0B;
  b[40] = 100;
  b[42] = 99;
  // A hundred records of 12 bytes start at offset 48, each opening with 0xFFFF; the last one
  // starts at 48 + 12 * 99 = 1236.
  for (size_t r = 0; r < 100; ++r) {
    b[48 + 12 * r] = 0xFF;
    b[49 + 12 * r] = 0xFF;
  }
  const size_t d = MX_IMAGE_DEVICE_OFFSET;
  b[d + 0] = 0x2F;
  b[d + 2] = 0xB0;
  b[d + 4] = 0xB8;
  b[d + 5] = 0xC3;
  b[d + 17] = 0xCE;
  b[d + 48] = 7;
  b[d + 56] = 10;
  b[d + 67] = 10;
  b[d + 78] = 4;
  return b;
}

TEST(MxParamImage, BytesOutsideTheSetupBlockAreTheFixedFrame) {
  const auto expected = ExpectedFrame();
  TMxParamImage img;
  img.Bytes.fill(0xAA);  // nothing of an earlier content may survive
  SetDefaultMxImage(img, 0x3233, 0, 0);
  for (size_t i = 0; i < MX_PARAM_IMAGE_SIZE; ++i) {
    // The block is left out here because its content depends on the arguments; the next test
    // covers it.
    if (i >= MX_IMAGE_SETUP_OFFSET && i < MX_IMAGE_SETUP_OFFSET + SETUP_STATE_SIZE) continue;
    ASSERT_EQ(img.Bytes[i], expected[i]) << "byte " << i;
  }
}

struct TImageCase {
  int Limits, Board, Drive;
  uint32_t Flags;
  int ToolWord;
  int VMaxX, VMaxY, VMaxZ, VFast;
};

TEST(MxParamImage, SetupBlockHoldsTheBoardDefaults) {
  // Flags differ only in bit 0x10, which is set for drive 0 alone. No hex digit of ToolWord
  // exceeds the digit in the same place of Limits: 0x3233 goes with 0x3231, and 0x1111 with
  // 0x1111.
  const TImageCase cases[] = {
      {0x3233, 0, 0, 0x3147D, 0x3231, 20000, 20000, 12000, 10000},
      {0x3233, 0, 1, 0x3146D, 0x3231, 20000, 20000, 12000, 10000},
      {0x1111, 0, 2, 0x3146D, 0x1111, 20000, 20000, 12000, 10000},
      {0x4344, 1, 0, 0x3147D, 0x4241, 50000, 50000, 25000, 50000},
      {0x4344, 1, 1, 0x3146D, 0x4241, 50000, 50000, 25000, 50000},
  };
  for (const TImageCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "board " << c.Board << ", drive " << c.Drive);
    TMxParamImage img;
    SetDefaultMxImage(img, c.Limits, c.Board, c.Drive);
    // Read from the bytes themselves, at the block's offsets.
    EXPECT_EQ(SetupInt(img, 0), 0);
    EXPECT_EQ(Get32(img, MX_IMAGE_SETUP_OFFSET + 4), c.Flags);
    EXPECT_EQ(SetupInt(img, 8), 0);   // Pwr
    EXPECT_EQ(SetupInt(img, 12), 1);  // LaserType
    EXPECT_EQ(SetupInt(img, 184), 1600);
    EXPECT_EQ(SetupInt(img, 188), 800);
    EXPECT_EQ(SetupInt(img, 192), 400);
    EXPECT_EQ(SetupInt(img, 196), c.Limits);
    EXPECT_EQ(SetupInt(img, 200), c.ToolWord);
    EXPECT_EQ(SetupInt(img, 204), c.ToolWord);
    EXPECT_EQ(SetupInt(img, 208), 350);
    EXPECT_EQ(SetupInt(img, 252), 10801);
    EXPECT_EQ(Get16(img, MX_IMAGE_SETUP_OFFSET + 352), 0);
    EXPECT_EQ(Get16(img, MX_IMAGE_SETUP_OFFSET + 354), 0);
    EXPECT_EQ(Get16(img, MX_IMAGE_SETUP_OFFSET + 356), 800);
    EXPECT_EQ(Get16(img, MX_IMAGE_SETUP_OFFSET + 358), 7000);
    EXPECT_EQ(Get16(img, MX_IMAGE_SETUP_OFFSET + 360), 1000);
    EXPECT_EQ(Get16(img, MX_IMAGE_SETUP_OFFSET + 362), 8000);
    EXPECT_EQ(Get16(img, MX_IMAGE_SETUP_OFFSET + 364), 2000);
    EXPECT_EQ(Get16(img, MX_IMAGE_SETUP_OFFSET + 366), 5000);
    EXPECT_EQ(SetupInt(img, 328), c.VFast);
    EXPECT_EQ(SetupInt(img, 392), c.VMaxX);
    EXPECT_EQ(SetupInt(img, 396), c.VMaxY);
    EXPECT_EQ(SetupInt(img, 400), c.VMaxZ);
    // Eight single bytes that alternate 0x0F and 0x19, starting with 0x0F.
    for (size_t i = 0; i < 8; ++i)
      EXPECT_EQ(img.Bytes[MX_IMAGE_SETUP_OFFSET + 404 + i], i % 2 ? 0x19 : 0x0F) << i;
    EXPECT_EQ(SetupInt(img, 412), 10);  // K_ld_mkm

    // From here on the block is checked as decoded fields, with nested parts compared to
    // separately built defaults.
    const TSetupState s = img.Setup();
    EXPECT_TRUE(CheckSetupState(s));
    TZCtlParams zctl;
    SetDefaultZCtlParams(zctl, ZCTL_KIND_T2);
    EXPECT_EQ(s.ZCtl, zctl);
    EXPECT_EQ(s.MillSwToolType, 0);
    EXPECT_EQ(s.MillSwToolOfsX_Mkm, 0);
    EXPECT_EQ(s.MillSwToolOfsY_Mkm, 0);
    EXPECT_EQ(s.MillSwToolZThk_Mkm, 20000);
    EXPECT_EQ(s.MillSwToolZOfs_Mkm, 500);
    TInvModel e500;
    // Stops the test if the reference model does not parse, since comparing with a half-filled one
    // would mean nothing.
    ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(0), e500));
    EXPECT_EQ(s.InvModel, e500);
  }
}

TEST(MxParamImage, SetupReadsExactlyItsOwnBytes) {
  TMxParamImage img;
  SetDefaultMxImage(img, 0x3233, 0, 0);
  const TSetupState fromDefaults = img.Setup();
  // Changing every byte around the block leaves the block read from it unchanged.
  std::fill(img.Bytes.begin(), img.Bytes.begin() + MX_IMAGE_SETUP_OFFSET, 0xFF);
  std::fill(img.Bytes.begin() + MX_IMAGE_SETUP_OFFSET + SETUP_STATE_SIZE, img.Bytes.end(), 0xFF);
  EXPECT_EQ(img.Setup(), fromDefaults);

  // Serializing the decoded block must give back the same bytes, so decoding loses nothing, not
  // even in bytes without a check of their own.
  TSetupBytes raw;
  std::copy_n(img.Bytes.begin() + MX_IMAGE_SETUP_OFFSET, SETUP_STATE_SIZE, raw.begin());
  EXPECT_EQ(SerializeSetupState(fromDefaults), raw);
}

}  // namespace
