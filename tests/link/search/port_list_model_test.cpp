#include "link/search/port_list_model.h"

#include <gtest/gtest.h>

#include "common/ports/port_name.h"
#include "support/fake_hid.h"

namespace {

const uint32_t kIdA = ValidMachineId(0x0A0B0C);
const uint32_t kIdB = ValidMachineId(0x010203);
const uint32_t kIdC = ValidMachineId(0x030201);

TArMxInfo Machines(std::initializer_list<uint32_t> ids) {
  TArMxInfo list;
  for (uint32_t id : ids) list.push_back(TMxInfo(id));
  return list;
}

TEST(PortListModelTest, TheFirstFillingSelectsTheLastPortUsed) {
  TMxPortListModel m(static_cast<int32_t>(kIdB));
  EXPECT_TRUE(m.Fill(Machines({kIdA, kIdB}), -1));
  EXPECT_EQ(m.Lines(), (std::vector<std::string>{GetPortName(kIdA), GetPortName(kIdB)}));
  EXPECT_EQ(m.SelectedRow(), 1);
  EXPECT_TRUE(m.CanStart());
  EXPECT_EQ(m.IdAt(1), static_cast<int32_t>(kIdB));
}

TEST(PortListModelTest, AnUnknownLastPortSelectsTheFirstLine) {
  TMxPortListModel m(-1);
  m.Fill(Machines({kIdA, kIdB}), -1);
  EXPECT_EQ(m.SelectedRow(), 0);
}

TEST(PortListModelTest, LaterFillingsChangeOnlyWithTheMachinesAndKeepTheSelectedLine) {
  TMxPortListModel m(static_cast<int32_t>(kIdA));
  m.Fill(Machines({kIdA, kIdB}), -1);
  EXPECT_FALSE(m.Fill(Machines({kIdA, kIdB}), 1));
  TArMxInfo moved = Machines({kIdA, kIdB});
  moved[1].DevicePath = "/dev/hidraw7";
  EXPECT_TRUE(m.Fill(moved, 1));
  EXPECT_EQ(m.SelectedRow(), 1);
  // kIdB stays selected when a machine is plugged in before it.
  EXPECT_TRUE(m.Fill(Machines({kIdC, kIdA, kIdB}), 1));
  EXPECT_EQ(m.SelectedRow(), 2);
}

TEST(PortListModelTest, AnEmptyListHasNothingToStart) {
  TFakeHidTransport hid;
  TMxPortListModel m(static_cast<int32_t>(kIdA));
  EXPECT_TRUE(m.Fill({}, -1));
  EXPECT_EQ(m.SelectedRow(), -1);
  EXPECT_FALSE(m.CanStart());
  EXPECT_EQ(m.IdAt(-1), -1);
  EXPECT_FALSE(m.FillFromUsb(-1));
}

TEST(PortListModelTest, APluggedMachineAppearsOnTheNextFilling) {
  TFakeHidTransport hid;
  TMxPortListModel m(-1);
  m.FillFromUsb(-1);
  EXPECT_FALSE(m.CanStart());
  hid.AddMachine("/dev/hidraw0", SerialOf(kIdA));
  EXPECT_TRUE(m.FillFromUsb(-1));
  EXPECT_EQ(m.Lines(), std::vector<std::string>{GetPortName(kIdA)});
  EXPECT_EQ(m.SelectedRow(), 0);
}

}  // namespace
