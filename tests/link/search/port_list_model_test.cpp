/*
 * Checks the model behind a list of machines to start, which turns rows into port names and keeps
 * track of the selected line. Fill takes the machines and the row now selected, with -1 for none,
 * and returns whether anything changed. FillFromUsb does the same with the machines it finds
 * through the HID layer, which the fake transport stands in for.
 */
#include "link/search/port_list_model.h"

#include <gtest/gtest.h>

#include "common/ports/port_name.h"
#include "support/fake_hid.h"

namespace {

const uint32_t kListIdA = ValidMachineId(0x0A0B0C);
const uint32_t kListIdB = ValidMachineId(0x010203);
const uint32_t kIdC = ValidMachineId(0x030201);

TArMxInfo Machines(std::initializer_list<uint32_t> ids) {
  TArMxInfo list;
  for (uint32_t id : ids) list.push_back(TMxInfo(id));
  return list;
}

TEST(PortListModelTest, TheFirstFillingSelectsTheLastPortUsed) {
  TMxPortListModel m(static_cast<int32_t>(kListIdB));
  EXPECT_TRUE(m.Fill(Machines({kListIdA, kListIdB}), -1));
  EXPECT_EQ(m.Lines(), (std::vector<std::string>{GetPortName(kListIdA), GetPortName(kListIdB)}));
  EXPECT_EQ(m.SelectedRow(), 1);
  EXPECT_TRUE(m.CanStart());
  EXPECT_EQ(m.IdAt(1), static_cast<int32_t>(kListIdB));
}

TEST(PortListModelTest, AnUnknownLastPortSelectsTheFirstLine) {
  TMxPortListModel m(-1);
  m.Fill(Machines({kListIdA, kListIdB}), -1);
  EXPECT_EQ(m.SelectedRow(), 0);
}

TEST(PortListModelTest, LaterFillingsChangeOnlyWithTheMachinesAndKeepTheSelectedLine) {
  TMxPortListModel m(static_cast<int32_t>(kListIdA));
  m.Fill(Machines({kListIdA, kListIdB}), -1);
  EXPECT_FALSE(m.Fill(Machines({kListIdA, kListIdB}), 1));
  TArMxInfo moved = Machines({kListIdA, kListIdB});
  // The ids stay the same and only the device path differs, which still has to count as a change.
  moved[1].DevicePath = "/dev/hidraw7";
  EXPECT_TRUE(m.Fill(moved, 1));
  EXPECT_EQ(m.SelectedRow(), 1);
  // kListIdB stays selected when a machine is plugged in before it.
  EXPECT_TRUE(m.Fill(Machines({kIdC, kListIdA, kListIdB}), 1));
  EXPECT_EQ(m.SelectedRow(), 2);
}

TEST(PortListModelTest, AnEmptyListHasNothingToStart) {
  TFakeHidTransport hid;
  TMxPortListModel m(static_cast<int32_t>(kListIdA));
  // The first filling reports a change even when it is empty. The FillFromUsb below finds no
  // machine either, so it returns false.
  EXPECT_TRUE(m.Fill({}, -1));
  EXPECT_EQ(m.SelectedRow(), -1);
  EXPECT_FALSE(m.CanStart());
  EXPECT_EQ(m.IdAt(-1), -1);
  EXPECT_FALSE(m.FillFromUsb(-1));
}

TEST(PortListModelTest, APluggedMachineAppearsOnTheNextFilling) {
  TFakeHidTransport hid;
  TMxPortListModel m(-1);
  // This filling settles the model on an empty list, so the true returned further down comes from
  // the plugged machine alone.
  m.FillFromUsb(-1);
  EXPECT_FALSE(m.CanStart());
  hid.AddMachine("/dev/hidraw0", SerialOf(kListIdA));
  EXPECT_TRUE(m.FillFromUsb(-1));
  EXPECT_EQ(m.Lines(), std::vector<std::string>{GetPortName(kListIdA)});
  EXPECT_EQ(m.SelectedRow(), 0);
}

}  // namespace
