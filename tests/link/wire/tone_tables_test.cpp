/*
 * Checks how a material's tone curves become 512-byte tables for the controller, and which of the
 * two tables goes out for a given tool. BuildToneTable compares its result with what the buffer
 * already holds and returns 1 when something changed, so the buffer's earlier content matters to
 * these tests.
 */
#include "link/wire/tone_tables.h"

#include <gtest/gtest.h>

#include <array>

#include "common/options/options_record.h"
#include "raster/material/material.h"

namespace {

// An entry takes two bytes, low byte first, so i has to stay within 0 to 255.
uint16_t Value(const std::array<uint8_t, 512>& t, int i) {
  return static_cast<uint16_t>(t[2 * i] | (t[2 * i + 1] << 8));
}

TEST(ToneTablesTest, LaserValuesAreScaledToTheControllersRange) {
  TMaterial m;
  TAmpTable& power = m.AC_P.MakeTable();
  power[0] = 10000;
  power[1] = 5000;
  power[2] = 3;
  power[3] = 0;
  power[255] = 9999;
  std::array<uint8_t, 512> table{};
  EXPECT_EQ(BuildToneTable(&m, true, 1, table.data()), 1);
  // Power 10000 maps to 32768 and fractions are dropped: 3 * 32768 / 10000 is 9.83 and gives 9,
  // and 9999 gives 32764.
  EXPECT_EQ(Value(table, 0), 32768);
  EXPECT_EQ(Value(table, 1), 16384);
  EXPECT_EQ(Value(table, 2), 9);
  EXPECT_EQ(Value(table, 3), 0);
  EXPECT_EQ(Value(table, 255), 32764);
  // The same values again change nothing.
  EXPECT_EQ(BuildToneTable(&m, true, 1, table.data()), 0);
}

TEST(ToneTablesTest, ImpactValuesGoAsTheyAreInTheirLowSixteenBits) {
  TMaterial m;
  TAmpTable& amp = m.AC_A.MakeTable();
  amp[0] = 1500;
  amp[1] = 0x12345;
  std::array<uint8_t, 512> table{};
  BuildToneTable(&m, false, 0, table.data());
  EXPECT_EQ(table[0], 0xDC);  // 1500, little-endian
  EXPECT_EQ(table[1], 0x05);
  EXPECT_EQ(Value(table, 1), 0x2345);
  // A curve without a table (the diode laser's exposure) and no material give zeros.
  table.fill(0xFF);
  // The buffer was filled with 0xFF, so writing zeros counts as a change.
  EXPECT_EQ(BuildToneTable(&m, false, 1, table.data()), 1);
  EXPECT_EQ(table, (std::array<uint8_t, 512>{}));
  table.fill(0xFF);
  BuildToneTable(nullptr, false, 0, table.data());
  EXPECT_EQ(table, (std::array<uint8_t, 512>{}));
}

TEST(ToneTablesTest, TheToolDecidesWhichTablesGoOut) {
  TOptions o;
  // LaserType matters only when Laser is 1; without the laser, table 0 goes out alone for either
  // type.
  const struct {
    int Laser, LaserType;
    bool Table0, Table1;
  } cases[] = {{0, 0, true, false}, {0, 1, true, false}, {1, 0, true, true}, {1, 1, false, true}};
  for (const auto& c : cases) {
    o.IsLaserEngrave = c.Laser;
    o.LaserType = c.LaserType;
    EXPECT_EQ(IsToneTableSent(o, 0), c.Table0) << c.Laser << c.LaserType;
    EXPECT_EQ(IsToneTableSent(o, 1), c.Table1) << c.Laser << c.LaserType;
  }
}

}  // namespace
