/*
 * Tests the name shown for a port: any USB machine for 0, a COM port for 1 to 100, a USB number
 * for a machine id, and no port for the other values tried. The bare form drops the COM or USB
 * prefix. The texts follow a program-wide language setting, which the fixture resets after each
 * test.
 */
#include "common/ports/port_name.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "common/ports/machine_id.h"
#include "common/texts/string_table.h"

namespace {

class PortName : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so the Russian texts chosen by one test do not reach the
  // next.
  void TearDown() override { SetStringLanguage(false); }
};

}  // namespace

TEST_F(PortName, NamesEveryKindOfPort) {
  const int64_t id = 0x02030201;  // carries its check
  ASSERT_TRUE(IsMxId(id));
  // As a 64-bit value 0xFFFFFFFF is 4294967295, not -1, and has to be refused for itself.
  struct {
    int64_t Port;
    bool Bare;
    const char* Name;
  } cases[] = {
      {0, false, "Any USB machine"},   {0, true, "Any USB machine"},
      {7, false, "COM7"},              {7, true, "7"},
      {1, false, "COM1"},              {100, false, "COM100"},
      {id, false, "USB 001.002.003"},  {id, true, "001.002.003"},
      {-1, false, "No port assigned"}, {101, false, "No port assigned"},
      {-7, true, "No port assigned"},  {0x01FFFFFF, false, "No port assigned"},
      {0x03000000, false, "No port assigned"},
      {0xFFFFFFFF, false, "No port assigned"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetPortName(c.Port, c.Bare), c.Name) << c.Port;
}

TEST_F(PortName, UsbValueThatFailsTheIdCheckNamesNoPort) {
  // Bit 21 belongs to the check field, so the check becomes 1 where this payload needs 0.
  const int64_t bad = 0x02030201 ^ (int64_t{1} << 21);
  ASSERT_FALSE(IsMxId(bad));
  EXPECT_EQ(GetPortName(bad), "No port assigned");
  EXPECT_EQ(GetPortName(bad, true), "No port assigned");
}

TEST_F(PortName, TextsFollowTheLanguage) {
  SetStringLanguage(true);
  EXPECT_EQ(GetPortName(-1), "Порт не назначен");
  EXPECT_EQ(GetPortName(0), "Любой USB-станок");
  EXPECT_EQ(GetPortName(7), "COM7");
}
