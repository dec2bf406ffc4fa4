/*
 * Tests the byte form of a scan record and the set-up of a scan. Decoding and encoding must agree
 * on little-endian offsets, since the bytes are exchanged as they stand. InitEScan derives the
 * scan steps and radii from the configured steps and options, and clears the point array.
 */
#include <gtest/gtest.h>

#include "common/files/le_bytes.h"
#include "trace/escan/escan_point.h"
#include "trace/escan/escan_record.h"
#include "common/options/options_record.h"

namespace {

TEST(EScanPointTest, TheRecordsFieldsSitAtTheirOffsets) {
  TEScanPoint b{};
  PutLe32(b.data(), static_cast<uint32_t>(0x00123135));
  PutLe32(b.data() + 4, -100);
  PutLe32(b.data() + 8, 200);
  PutLe32(b.data() + 12, 256);
  // The start index lies before the contour index in the bytes: offset 16 is ia0, offset 20 is
  // ia_cont.
  PutLe32(b.data() + 16, -1);
  PutLe32(b.data() + 20, 77);
  PutLe32(b.data() + 24, -2000000000);
  PutLe32(b.data() + 28, 2000000000);
  PutLeU16(b.data() + 32, static_cast<uint16_t>(ESCAN_Z_NONE));
  b[34] = 0xAA;  // reserved: ignored
  const TEScanPt p = DecodeEScanPt(b);
  EXPECT_EQ(p.flags, 0x00123135);
  EXPECT_EQ(p.ptc, (Txy{-100, 200}));
  EXPECT_EQ(p.rc, 256);
  EXPECT_EQ(p.ia0, -1);
  EXPECT_EQ(p.ia_cont, 77);
  EXPECT_EQ(p.pt, (Txy{-2000000000, 2000000000}));
  EXPECT_EQ(p.z, ESCAN_Z_NONE);
  // Encoding writes zero to the reserved byte, so it is cleared before the two byte arrays are
  // compared.
  b[34] = 0;
  EXPECT_EQ(EncodeEScanPt(p), b);
}

// 1600 halves to 800, 400, 200, 100: shift 4. 3200 stops at 200 after four halvings, and 199 is
// not halved because it would fall below 100.
TEST(EScanPointTest, ScanStepsHalveTheConfiguredStepsDownTo100AtMostFourTimes) {
  const struct {
    int Step, Shift;
  } cases[] = {{1600, 4}, {800, 3}, {3200, 4}, {200, 1}, {199, 0}, {150, 0}, {100, 0}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(GetScanShift(c.Step), c.Shift) << c.Step;
  TOptions o;
  o.RCircDef = 1600;
  o.KRoundAdd = 50;
  TEScan e;
  InitEScan(e, 1600, 3200, o);
  EXPECT_EQ(e.ScanStepX, 100);
  EXPECT_EQ(e.ScanStepY, 200);
  EXPECT_EQ(e.StepMax, 200);
  EXPECT_EQ(e.Rc, 128);
  EXPECT_EQ(e.RcMax, 128 + 2 * 64 - 1);
  EXPECT_EQ(e.Points.size(), static_cast<size_t>(ESCAN_MAX_POINTS));
  EXPECT_EQ(e.Points.back(), TEScanPt{});
}

}  // namespace
