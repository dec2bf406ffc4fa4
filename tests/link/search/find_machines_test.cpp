/*
 * Runs FindMachines, EnumComPorts and QueryComMachine against the fixture's fake HID list and port
 * table, so what the computer really has plugged in plays no part. The tests point COM numbers at
 * paths, add a USB machine or write configuration files, then compare the resulting rows by id and
 * order. XOptions.MxPort is the configured port, which FM_CONFIGURED_PORT brings into the list
 * when no row has it. When a configuration list is passed as well, the rows also take the number
 * and shortcut state of the file naming their port.
 */
#include "link/search/find_machines.h"

#include <gtest/gtest.h>

#include "link/search/cfg_shortcut.h"
#include "link/search/search_fixture.h"

namespace {

const uint32_t kIdA = ValidMachineId(0x0A0B0C);
const uint32_t kIdB = ValidMachineId(0x010203);

using FindMachinesTest = TSearchFixture;

std::vector<uint32_t> Ids(const TArMxInfo& list) {
  std::vector<uint32_t> ids;
  for (const TMxInfo& m : list) ids.push_back(m.Id);
  return ids;
}

TEST_F(FindMachinesTest, RowsComeInTheirOrderAndAConfiguredPortMissingIsInserted) {
  for (int n : {3, 7}) PointComPort(n, "/dev/null");
  Hid.AddMachine("/dev/hidraw0", SerialOf(kIdA));
  const struct {
    const char* Name;
    unsigned Flags;
    int32_t MxPort;
    std::vector<uint32_t> Ids;
  } cases[] = {
      {"USB only", 0, 5, {kIdA}},
      {"automatic and none rows", FM_AUTO_ROW | FM_NONE_ROW, 0, {0, MX_PORT_NONE, kIdA}},
      {"COM ports", FM_COM_PORTS, 0, {kIdA, 3, 7}},
      {"COM5 goes before COM7", FM_COM_PORTS | FM_CONFIGURED_PORT, 5, {kIdA, 3, 5, 7}},
      {"COM9 goes last", FM_COM_PORTS | FM_CONFIGURED_PORT, 9, {kIdA, 3, 7, 9}},
      {"a listed port is not added twice", FM_COM_PORTS | FM_CONFIGURED_PORT, 7, {kIdA, 3, 7}},
      {"an absent USB machine goes third", FM_AUTO_ROW | FM_NONE_ROW | FM_CONFIGURED_PORT,
       static_cast<int32_t>(kIdB), {0, MX_PORT_NONE, kIdB, kIdA}},
      {"automatic adds nothing", FM_CONFIGURED_PORT, 0, {kIdA}},
      {"none adds nothing", FM_CONFIGURED_PORT, -1, {kIdA}},
  };
  // One home and one HID list serve every case; only the configured port and the flags change
  // between them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    XOptions.MxPort = c.MxPort;
    TArMxInfo list;
    // A stale row goes in first. No expected list holds 42, so FindMachines has to empty the list
    // before filling it.
    list.push_back(TMxInfo(42));
    FindMachines(list, c.Flags);
    EXPECT_EQ(Ids(list), c.Ids);
  }
}

// A configured port goes after the nearest smaller COM number, as 5 goes after 3 in the test
// above. Here no listed port is smaller than 2, so it lands at the end and the result is 7, 2
// instead of a sorted list.
TEST_F(FindMachinesTest, AConfiguredComPortBelowEveryListedOneGoesLast) {
  PointComPort(7, "/dev/null");
  XOptions.MxPort = 2;
  TArMxInfo list;
  FindMachines(list, FM_COM_PORTS | FM_CONFIGURED_PORT);
  EXPECT_EQ(Ids(list), (std::vector<uint32_t>{7, 2}));
}

TEST_F(FindMachinesTest, AtMostSixteenComPortsAreListed) {
  for (int n = 1; n <= 17; ++n) PointComPort(n, "/dev/null");
  TArMxInfo list;
  int count = 0;
  EnumComPorts(list, count);
  EXPECT_EQ(count, 16);
  ASSERT_EQ(list.size(), 16u);
  EXPECT_EQ(list.back().Id, 16u);
}

TEST_F(FindMachinesTest, EachRowTakesTheConfigurationNamingItsPort) {
  PointComPort(3, "/dev/null");
  Hid.AddMachine("/dev/hidraw0", SerialOf(kIdA));
  WriteCfg(0, -1);
  WriteCfg(2, 3);
  WriteCfg(4, static_cast<int32_t>(kIdA));
  WriteCfg(5, static_cast<int32_t>(kIdA));  // a later one wins
  WriteCfg(15, 8);
  ASSERT_EQ(CreateCfgShortcut(5), 1);
  TArMxInfo list;
  TArMxCfgInfo cfgs;
  FindMachines(list, FM_COM_PORTS, &cfgs);
  // The list holds the existing files without gaps, so an index is not a configuration number:
  // indexes 0 to 4 stand for configurations 0, 2, 4, 5 and 15.
  ASSERT_EQ(cfgs.size(), 5u);
  EXPECT_EQ(cfgs[0].CfgNumber, 0);
  EXPECT_EQ(cfgs[4].CfgNumber, 15);
  EXPECT_EQ(cfgs[4].MxPort, 8);
  EXPECT_EQ(cfgs[3].ShortcutValid, 1);
  // The USB machine carries a version: its configurations see it present; COM3 was not asked.
  EXPECT_EQ(cfgs[2].MachinePresent, 1);
  EXPECT_EQ(cfgs[3].MachinePresent, 1);
  EXPECT_EQ(cfgs[1].MachinePresent, 0);
  const TMxInfo& usb = list[static_cast<size_t>(list.FindMxPortIndex(kIdA))];
  EXPECT_EQ(usb.CfgNumber, 5);
  EXPECT_EQ(usb.ShortcutValid, 1);
  EXPECT_EQ(list[static_cast<size_t>(list.FindMxPortIndex(3))].CfgNumber, 2);
}

TEST_F(FindMachinesTest, TheViewerConfigurationIsLeftOutOfTheOptionsPortList) {
  WriteCfg(0, 7);
  const struct {
    unsigned Flags;
    size_t Count;
  } cases[] = {{FM_NONE_ROW, 0}, {FM_AUTO_ROW | FM_NONE_ROW, 1}, {0, 1}};
  // Configuration 0 names port 7 here and is dropped only for FM_NONE_ROW without FM_AUTO_ROW.
  // Once it names no port (-1), it stays even with those flags.
  for (const auto& c : cases) {
    TArMxInfo list;
    TArMxCfgInfo cfgs;
    FindMachines(list, c.Flags, &cfgs);
    EXPECT_EQ(cfgs.size(), c.Count) << c.Flags;
  }
  WriteCfg(0, -1);
  TArMxInfo list;
  TArMxCfgInfo cfgs;
  FindMachines(list, FM_NONE_ROW, &cfgs);
  EXPECT_EQ(cfgs.size(), 1u);
}

TEST_F(FindMachinesTest, APortThatCannotBeOpenedIsMarked) {
  PointComPort(4, Home.File("no-such-tty"));
  TMxInfo row(4);
  QueryComMachine(row);
  EXPECT_EQ(row.NoAccess, 1);
  EXPECT_EQ(row.Version, 0);
  // The search mark must be down again on the failing path too, not only after a machine has
  // answered.
  EXPECT_FALSE(gWorkThread.Link.IsMxSearch);
}

}  // namespace
