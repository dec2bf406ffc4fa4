/*
 * Takes TMachineWizard through its whole course with simulated controllers on COM numbers and
 * machines in the fake HID list. Refresh only fills the rows; the first Continue asks the machines
 * and ends in WZ_READY, or in WZ_NOTHING when none is found. Continue from WZ_READY writes the
 * configurations and shortcuts that are lacking and ends in WZ_DONE, and one more returns Exit.
 * The order matters, because configurations are made only for rows the query has found. The tests
 * check both the cells shown and the files left on disk.
 */
#include "link/search/machine_wizard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/ports/machine_id.h"
#include "common/texts/string_table.h"
#include "link/wire/mx_codes.h"
#include "link/search/cfg_shortcut.h"
#include "link/search/search_fixture.h"
#include "support/file_contents.h"

namespace {

const uint32_t kWizardIdA = ValidMachineId(0x0A0B0C);
const uint32_t kWizardIdB = ValidMachineId(0x010203);
// Versions are 8 x major + minor, so 97 is 12.1, while WZ_OWN_VERSION shows as 12.2 below.
constexpr uint8_t kOtherVersion = 97;

using MachineWizardTest = TSearchFixture;

TEST_F(MachineWizardTest, NewMachinesGetTheFreeConfigurationsAndShortcutsAndNothingElseChanges) {
  AddController(3, WZ_OWN_VERSION, 1, kWizardIdA, 3100);
  AddController(5, kOtherVersion, 0, kWizardIdB, 3000);
  AddController(7, WZ_OWN_VERSION, 0, kWizardIdB, 2900);
  // Configuration 1 belongs to a machine that is switched off.
  WriteCfg(1, 9);
  ASSERT_EQ(CreateCfgShortcut(1), 1);
  // Both texts are taken before the wizard runs, to be compared afterwards with what is on disk.
  const std::string cfg1 = ReadText(CfgFilePath(1));
  const std::string shortcut1 = ReadText(CfgShortcutPath(1));

  TMachineWizard w;
  w.Refresh();
  EXPECT_EQ(w.State(), WZ_INTRO);
  EXPECT_EQ(w.StaticText(), LoadStr(864));
  EXPECT_EQ(w.ButtonTextId(), 883);
  ASSERT_NE(Row(w, 5), nullptr);
  EXPECT_EQ(Cell(w, 5, WZ_COL_PORT), "COM5");
  EXPECT_EQ(Cell(w, 5, WZ_COL_MACHINE), "");
  // Configuration 1 names port 9, but a configuration alone does not bring a row into the wizard's
  // list.
  EXPECT_EQ(Row(w, 9), nullptr);

  // The callback's result decides whether the query goes on: 1 continues and 0 stops it.
  std::vector<int> progress;
  EXPECT_EQ(w.Continue([&](int row) { progress.push_back(row); return 1; }),
            TMachineWizard::TStep::Stay);
  EXPECT_EQ(w.State(), WZ_READY);
  EXPECT_EQ(w.StaticText(), LoadStr(865));
  EXPECT_EQ(progress.size(), 6u);  // each COM row before and after it was asked
  std::string idText;
  FormatMxVersionId(kWizardIdA, idText, WZ_OWN_VERSION, 'A');
  EXPECT_EQ(Cell(w, 3, WZ_COL_MACHINE), idText);
  EXPECT_EQ(idText.rfind("12.2A - ", 0), 0u);
  // The controller on COM5 does answer, but with another firmware version, so the wizard treats it
  // as absent and leaves its version at 0.
  EXPECT_EQ(Cell(w, 5, WZ_COL_MACHINE), "not found");
  EXPECT_EQ(Row(w, 5)->Version, 0);
  EXPECT_EQ(Row(w, 7)->MachineId, kWizardIdB);

  std::vector<int> handled;
  EXPECT_EQ(w.Continue({}, [&](int row) { handled.push_back(row); }), TMachineWizard::TStep::Stay);
  // The second callback runs for COM3 and COM7 only; the row that was not found is passed over.
  EXPECT_EQ(handled.size(), 2u);
  EXPECT_EQ(w.State(), WZ_DONE);
  EXPECT_EQ(w.StaticText(),
            "Machines found: 2, new machines configured 2.\nNow press \"Exit\" button, then run "
            "Vorblen shortcut on desktop to work with specific machine.");
  EXPECT_EQ(w.ButtonTextId(), 874);
  // Number 1 is taken by the machine that is switched off, so the free numbers 2 and 3 are handed
  // out in row order.
  EXPECT_EQ(Row(w, 3)->CfgNumber, 2);
  EXPECT_EQ(Row(w, 7)->CfgNumber, 3);
  EXPECT_EQ(Cell(w, 3, WZ_COL_CFG), "OK");
  EXPECT_EQ(Cell(w, 7, WZ_COL_SHORTCUT), "Vorblen 12.2(3)");
  EXPECT_EQ(Cell(w, 5, WZ_COL_CFG), "");

  // Each configuration holds its own machine's setup and port.
  const struct {
    int Cfg;
    int32_t Port, VMax, Board;
  } made[] = {{2, 3, 3100, 1}, {3, 7, 2900, 0}};
  // The values come from the setup that AddController stored in each simulated controller. Finding
  // 3100 in file 2 and 2900 in file 3 shows that no setup ended up in the other machine's file.
  for (const auto& m : made) {
    SCOPED_TRACE(m.Cfg);
    TOptions o;
    ASSERT_TRUE(ReadCfgFile(CfgFilePath(m.Cfg), o));
    EXPECT_EQ(o.MxPort, m.Port);
    EXPECT_EQ(o.VMax, m.VMax);
    EXPECT_EQ(o.BoardIC, m.Board);
    EXPECT_EQ(CheckCfgShortcut(m.Cfg), 1);
  }
  EXPECT_EQ(ReadText(CfgFilePath(1)), cfg1);
  EXPECT_EQ(ReadText(CfgShortcutPath(1)), shortcut1);
  // Two machines were found, so the next free number must stay unused.
  EXPECT_FALSE(std::filesystem::exists(CfgFilePath(4)));
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_FALSE(gWorkThread.Flags.IsFinished);

  EXPECT_EQ(w.Continue(), TMachineWizard::TStep::Exit);
}

TEST_F(MachineWizardTest, AShortcutEditedToAnotherConfigurationIsMadeAgain) {
  AddController(7, WZ_OWN_VERSION, 0, kWizardIdB, 2900);
  WriteCfg(3, 7);
  ASSERT_EQ(CreateCfgShortcut(3), 1);
  const std::string cfg3 = ReadText(CfgFilePath(3));
  std::string text = ReadText(CfgShortcutPath(3));
  // The text to be replaced is six characters long, the space included. Were it missing from the
  // shortcut, find would give npos and replace would throw, so the test cannot go on with an
  // unedited file.
  text.replace(text.find(" -cfg3"), 6, " -cfg4");
  std::ofstream(CfgShortcutPath(3), std::ios::trunc) << text;

  TMachineWizard w;
  w.Continue();
  ASSERT_EQ(w.State(), WZ_READY);
  // The query alone already ties the row to configuration 3, which names port 7. The shortcut cell
  // stays empty because the edited shortcut no longer passes the check.
  EXPECT_EQ(Row(w, 7)->CfgNumber, 3);
  EXPECT_EQ(Cell(w, 7, WZ_COL_CFG), "OK");
  EXPECT_EQ(Cell(w, 7, WZ_COL_SHORTCUT), "");
  w.Continue();
  EXPECT_EQ(w.FoundCount(), 1);
  // A shortcut made again counts as made even though the configuration file was there before.
  EXPECT_EQ(w.MadeCount(), 1);
  EXPECT_EQ(CheckCfgShortcut(3), 1);
  EXPECT_EQ(Cell(w, 7, WZ_COL_SHORTCUT), "Vorblen 12.2(3)");
  EXPECT_EQ(ReadText(CfgFilePath(3)), cfg3);
}

TEST_F(MachineWizardTest, AMachineWhoseAnswersAreMalformedOrCutShortIsNotFound) {
  const struct {
    const char* Name;
    // A plain function pointer is enough because none of the lambdas captures anything.
    void (*Break)(TSimController&);
  } faults[] = {
      {"every byte corrupted", [](TSimController& s) { s.Line().CorruptEvery(1); }},
      {"bytes lost from every answer", [](TSimController& s) { s.Line().DropEvery(5); }},
      {"silent after the first command",
       [](TSimController& s) { s.With([](TSimModel& m) { m.SilentAfterCmd = CMD_PC_VIEW; }); }},
      {"a malformed header",
       [](TSimController& s) { s.With([](TSimModel& m) { m.Header[11] = 9; }); }},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.Name);
    // The rounds share one fixture, so the port table and the controllers of the previous round go
    // before new ones take COM3 and COM7.
    std::filesystem::remove(GetDataPath(COM_PORTS_FILE));
    Sims.clear();
    f.Break(AddController(3, WZ_OWN_VERSION, 0, kWizardIdA, 3000));
    AddController(7, WZ_OWN_VERSION, 0, kWizardIdB, 2900);
    TMachineWizard w;
    w.Continue();
    // One good machine is enough for WZ_READY: the fault on COM3 must not keep COM7, asked after
    // it, from being found.
    ASSERT_EQ(w.State(), WZ_READY);
    EXPECT_EQ(Row(w, 3)->Version, 0);
    EXPECT_EQ(Cell(w, 3, WZ_COL_MACHINE), "not found");
    EXPECT_EQ(Row(w, 7)->Version, WZ_OWN_VERSION);
    w.Continue();
    EXPECT_EQ(w.FoundCount(), 1);
    EXPECT_EQ(Row(w, 3)->CfgNumber, -1);
    EXPECT_EQ(Row(w, 7)->CfgNumber, 1);
    EXPECT_FALSE(std::filesystem::exists(CfgFilePath(2)));
    EXPECT_TRUE(Ui.Shown().empty());
    // A file left behind would name COM7, and the next round's row would then start out with a
    // configuration instead of getting a new one.
    for (int n = 1; n <= 15; ++n) {
      std::filesystem::remove(CfgFilePath(n));
      DeleteCfgShortcut(n);
    }
  }
}

TEST_F(MachineWizardTest, NothingFoundAsksAgainAndEscapeStopsTheQuery) {
  PointComPort(3, "/dev/null");
  PointComPort(4, "/dev/null");
  TMachineWizard w;
  w.Refresh();
  ASSERT_EQ(w.Machines().size(), 2u);
  int calls = 0;
  // The first call already returns 0, since 1 < 1 is false. The query therefore stops before the
  // first row is asked, and the count of calls stays at 1.
  w.Continue([&](int) { return ++calls < 1 ? 1 : 0; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(w.State(), WZ_NOTHING);
  EXPECT_EQ(w.StaticText(), LoadStr(867));
  // Stopping must also take the querying mark off the row it was stopped at. COM4, whose turn
  // never came, reads "not found" like a row that gave no answer.
  EXPECT_EQ(Row(w, 3)->Querying, 0);
  EXPECT_EQ(Cell(w, 4, WZ_COL_MACHINE), "not found");
  EXPECT_TRUE(w.RefreshesOnTimer());
  EXPECT_TRUE(w.IsComCheckEnabled());
}

TEST_F(MachineWizardTest, AnEmptyListSaysSoAndComPortsFollowTheOption) {
  PointComPort(3, "/dev/null");
  // Undoes the fixture's setting: COM3 is still in the port table, yet it must not be listed while
  // COM ports are switched off.
  XOptions.EnableComPorts = 0;
  TMachineWizard w;
  w.Refresh();
  EXPECT_TRUE(w.Machines().empty());
  EXPECT_EQ(w.StaticText(), LoadStr(354));
  Hid.AddMachine("/dev/hidraw0", SerialOf(kWizardIdA));
  w.Refresh();
  ASSERT_EQ(w.Machines().size(), 1u);
  EXPECT_EQ(Cell(w, kWizardIdA, WZ_COL_PORT), "USB");
  EXPECT_EQ(w.StaticText(), LoadStr(864));
}

TEST_F(MachineWizardTest, AUsbMachineIsConfiguredWithoutAskingIt) {
  Hid.AddMachine("/dev/hidraw0", SerialOf(kWizardIdA), 0x0622);
  XOptions.EnableComPorts = 0;
  // Occupies number 1 with another port, so that the first free number is 2.
  WriteCfg(1, 5);
  TMachineWizard w;
  w.Continue();
  ASSERT_EQ(w.State(), WZ_READY);
  const TMxInfo* row = Row(w, kWizardIdA);
  ASSERT_NE(row, nullptr);
  // No controller is simulated here, so the version can only come from the HID enumeration.
  EXPECT_EQ(row->Version, WZ_OWN_VERSION);
  EXPECT_EQ(w.FreeCfgNumber(), 2);
  // The setup cannot be read from the fake device: the machine gets the defaults.
  w.Continue();
  EXPECT_EQ(Row(w, kWizardIdA)->CfgNumber, 2);
  TOptions o;
  ASSERT_TRUE(ReadCfgFile(CfgFilePath(2), o));
  EXPECT_EQ(o.MxPort, static_cast<int32_t>(kWizardIdA));
  EXPECT_EQ(o.VMax, TOptions().VMax);
}

TEST_F(MachineWizardTest, NoFreeNumberLeavesTheMachineWithoutAConfiguration) {
  AddController(7, WZ_OWN_VERSION, 0, kWizardIdB, 2900);
  // The files name ports 21 to 35, so all fifteen numbers are taken and none of them matches COM7.
  for (int n = 1; n <= 15; ++n) WriteCfg(n, 20 + n);
  TMachineWizard w;
  w.Continue();
  EXPECT_EQ(w.FreeCfgNumber(), -1);
  w.Continue();
  // The machine still counts as found; what fails is only the making, and the row keeps -1 as its
  // configuration number.
  EXPECT_EQ(w.FoundCount(), 1);
  EXPECT_EQ(w.MadeCount(), 0);
  EXPECT_EQ(Row(w, 7)->CfgNumber, -1);
}

}  // namespace
