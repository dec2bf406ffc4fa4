/*
 * Covers the empty state of a port record, the range of ids that counts as USB, and the searches
 * over a list of records. Id, index and configuration number are separate things here, and each
 * search has its own answer for nothing found: MX_PORT_NONE for an id, -1 for an index or a free
 * number.
 */
#include "link/wire/mx_info.h"

#include <gtest/gtest.h>

TEST(MxInfo, DefaultRecordIsNoPort) {
  const TMxInfo m;
  EXPECT_EQ(m.Id, MX_PORT_NONE);
  EXPECT_EQ(m.CfgNumber, -1);
  EXPECT_EQ(m.ShortcutValid, 0);
  EXPECT_TRUE(m.DevicePath.empty());
  EXPECT_EQ(m.Version, 0);
  EXPECT_EQ(m.VersionLetter, 0);
  EXPECT_EQ(m.MachineId, 0u);
  EXPECT_EQ(m.Querying, 0);
  EXPECT_EQ(m.NoAccess, 0);
  const TMxInfo com(7);
  EXPECT_EQ(com.Id, 7u);
  EXPECT_EQ(com.CfgNumber, -1);
}

TEST(MxInfo, UsbIdsAreThoseWithTopByteTwo) {
  // The two accepted ids are the ends of the range, and the two after them lie just outside it.
  EXPECT_TRUE(IsUsbPortId(0x02000000));
  EXPECT_TRUE(IsUsbPortId(0x02FFFFFF));
  EXPECT_FALSE(IsUsbPortId(0x01FFFFFF));
  EXPECT_FALSE(IsUsbPortId(0x03000000));
  EXPECT_FALSE(IsUsbPortId(0));
  EXPECT_FALSE(IsUsbPortId(7));
  EXPECT_FALSE(IsUsbPortId(MX_PORT_NONE));
}

TEST(MxInfo, ListOperations) {
  TArMxInfo list;
  EXPECT_EQ(list.GetMxPortIdAt(0), MX_PORT_NONE);
  EXPECT_EQ(list.FindMxPortIndex(3), -1);
  EXPECT_EQ(list.CountUsbMachines(), 0);
  EXPECT_EQ(list.GetFreeCfgNumber(), 1);

  for (uint32_t id : {3u, 0x02030201u, 5u, 0x02123456u}) list.emplace_back(id);
  list[0].CfgNumber = 1;
  list[1].CfgNumber = 2;
  list[2].CfgNumber = 4;
  EXPECT_EQ(list.GetMxPortIdAt(1), 0x02030201u);
  EXPECT_EQ(list.GetMxPortIdAt(-1), MX_PORT_NONE);
  EXPECT_EQ(list.GetMxPortIdAt(4), MX_PORT_NONE);
  EXPECT_EQ(list.FindMxPortIndex(5), 2);
  EXPECT_EQ(list.FindMxPortIndex(0x02123456), 3);
  EXPECT_EQ(list.FindMxPortIndex(4), -1);
  EXPECT_EQ(list.CountUsbMachines(), 2);
  // Numbers 1, 2 and 4 are taken and the last record still has -1, so the lowest gap is 3.
  EXPECT_EQ(list.GetFreeCfgNumber(), 3);

  // Configuration 0 is never handed out; with 1..15 taken there is none.
  TArMxInfo full;
  for (int n = 0; n <= MX_MAX_CFG_NUMBER; ++n) {
    full.emplace_back(static_cast<uint32_t>(n + 1));
    full.back().CfgNumber = n;
  }
  EXPECT_EQ(full.GetFreeCfgNumber(), -1);
  // Record n holds number n in this list, so clearing record 7 frees number 7.
  full[7].CfgNumber = -1;
  EXPECT_EQ(full.GetFreeCfgNumber(), 7);
}
