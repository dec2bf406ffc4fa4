// Reading another configuration file for its option groups: what it holds, how a file that
// cannot be opened, has a wrong key, holds nothing or ends early is told apart, that the
// program's scales stay, and what taking chosen groups into the edit copy leaves alone.

#include "options/cfg_groups_file.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cfg_test_folder.h"
#include "common/config/config_file_names.h"
#include "common/config/config_read_err.h"
#include "common/files/data_folder.h"
#include "link/worker/work_thread.h"
#include "support/file_contents.h"
#include "support/varied_options.h"

namespace {

// Configuration texts are written into the test folder, read back through ReadCfgGroups and judged
// by the result code and the mask of groups found. TextOf or SectionsText supplies a good text,
// which some tests then damage by changing a key or cutting the end. Later tests need no file:
// TakeCfgGroups copies chosen groups from one record into another, and KeepCfgGroupsChoice writes
// to the globals XOptions and XOptionsEdit. Those globals and the scales are shared with the rest
// of the program, so a test that changes them has to mind what it leaves behind.
class CfgGroupsFile : public TCfgTest {
 protected:
  // A text of the record with only the sections of the mask.
  std::string SectionsText(const TOptions& o, unsigned mask) {
    // WriteCfgFile puts out a path's file rather than a string, so the text takes a detour through
    // the disk.
    const std::string path = PathOf("sections.kwv");
    EXPECT_TRUE(WriteCfgFile(path, o, mask));
    return ReadText(path);
  }
};

TEST_F(CfgGroupsFile, AFileWithEverySectionOffersAllGroupsButTheLoadSaveChoice) {
  const std::string path = PathOf("full.kwv");
  WriteText(path, TextOf(VariedOptions()));
  TOptions read;
  unsigned found = 0;
  EXPECT_EQ(ReadCfgGroups(path, read, found), TCfgGroupsRead::Loaded);
  // The mask is compared whole: a bit for the load and save choice would fail here just as a
  // missing group would.
  EXPECT_EQ(found, CFG_OPTION_GROUPS);
  EXPECT_EQ(read.StepY, VariedOptions().StepY);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(CfgGroupsFile, TheGroupsFoundAreTheSectionsTheFileHolds) {
  // One section, two and four, with none of them the load and save choice, so the mask found must
  // equal the mask written.
  const unsigned masks[] = {CFG_COMMON, CFG_MACHINE_PARAM | CFG_WARNING,
                            CFG_IMPACT | CFG_LASER | CFG_MILL | CFG_MAGNET_TEST};
  for (unsigned mask : masks) {
    const std::string path = PathOf("part.kwv");
    WriteText(path, SectionsText(VariedOptions(), mask));
    TOptions read;
    unsigned found = 0;
    EXPECT_EQ(ReadCfgGroups(path, read, found), TCfgGroupsRead::Loaded) << mask;
    EXPECT_EQ(found, mask);
  }
}

TEST_F(CfgGroupsFile, BadFilesAreToldApartAndNothingIsShownByTheRead) {
  const std::string full = TextOf(VariedOptions());
  struct TCase {
    const char* Name;
    std::string Text;  // empty: no file at all
    TCfgGroupsRead Result;
  };
  // An empty Text already means that no file is written, so the "empty" case holds a single line
  // break. The binary text gives its length because its first byte is zero, where a plain C string
  // would end; the 16 counts 15 written bytes and the literal's closing zero.
  const TCase cases[] = {
      {"missing", "", TCfgGroupsRead::NotOpened},
      {"wrong strict key", WithKey(full, "Mode", "seven"), TCfgGroupsRead::Errors},
      {"out of range", WithKey(full, "EnableComPorts", "5"), TCfgGroupsRead::Errors},
      {"binary", std::string("\x00\xFF\x13\x7F garbage \x01\x02", 16), TCfgGroupsRead::Empty},
      {"comments only", "; Vorblen configuration file\r\n\r\n; Common\r\n", TCfgGroupsRead::Empty},
      {"empty", std::string(1, '\n'), TCfgGroupsRead::Empty},
  };
  for (const TCase& c : cases) {
    const std::string path = PathOf(std::string(c.Name) + ".kwv");
    if (!c.Text.empty()) WriteText(path, c.Text);
    TOptions read;
    unsigned found = 0;
    EXPECT_EQ(ReadCfgGroups(path, read, found), c.Result) << c.Name;
  }
  // Checked after all cases: failures are told by the result alone, and a message is left to the
  // caller.
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(CfgGroupsFile, AFileCutShortOffersTheSectionsItStillHoldsOrNamesTheCutKey) {
  const std::string full = TextOf(VariedOptions());
  // The step is more than a 37th of the text, so there are at most 37 cuts. With 3700 characters
  // it is 101 and the last cut is at 3636. The added 1 keeps the step above zero for a text under
  // 37 characters.
  for (size_t cut = 0; cut < full.size(); cut += full.size() / 37 + 1) {
    const std::string path = PathOf("cut.kwv");
    WriteText(path, full.substr(0, cut));
    TOptions read;
    unsigned found = 0;
    const TCfgGroupsRead r = ReadCfgGroups(path, read, found);
    if (r == TCfgGroupsRead::Errors) {
      // A line cut inside its value: the key is named.
      EXPECT_FALSE(gCfgReadErr.FirstWrongKey.empty()) << cut;
      continue;
    }
    // The file exists even at cut 0, so NotOpened would be a failure here.
    if (r != TCfgGroupsRead::Loaded) {
      EXPECT_EQ(r, TCfgGroupsRead::Empty) << cut;
      continue;
    }
    EXPECT_EQ(found & ~CFG_OPTION_GROUPS, 0u) << cut;
    EXPECT_NE(found, 0u) << cut;
    // A section whose heading was cut off has none of its keys left.
    for (unsigned section : CfgWriteOrder) {
      // The line end is part of the search, so a half-cut heading counts as lost. The reverse
      // isn't checked: a heading may survive while its keys are cut off.
      if (full.substr(0, cut).find(std::string("; ") + CfgSectionName(section) + "\r\n") ==
          std::string::npos) {
        EXPECT_EQ(found & section, 0u) << cut << " " << CfgSectionName(section);
      }
    }
  }
}

TEST_F(CfgGroupsFile, ReadingAFileLeavesTheScalesInForce) {
  XOptions.IsLaserEngrave = 0;
  SetAmpScale(false);
  const TAmpScale amp = gAmpScale;
  const auto shifts = gToolShiftDiff;
  // A laser setup, while the scales in force were set for no laser. Applying the file instead of
  // just reading it could show in the scales.
  TOptions laser = VariedOptions();
  laser.IsLaserEngrave = 1;
  laser.HStepLaser = 0x0004;
  const std::string path = PathOf("laser.kwv");
  WriteText(path, TextOf(laser));
  TOptions read;
  unsigned found = 0;
  ASSERT_EQ(ReadCfgGroups(path, read, found), TCfgGroupsRead::Loaded);
  // Proves that the laser setting did arrive in the record, so the unchanged scales below mean
  // something.
  EXPECT_EQ(read.IsLaserEngrave, 1);
  EXPECT_EQ(gAmpScale.IsLaser, amp.IsLaser);
  EXPECT_EQ(gAmpScale.RawMax, amp.RawMax);
  EXPECT_EQ(gToolShiftDiff, shifts);
}

TEST_F(CfgGroupsFile, OnlyTheRunningConfigurationsOwnPathIsTheRunningFile) {
  const std::string running = GetDataPath(GetCfgFileName());
  // Neither a longer path with the same beginning nor the same file name in another folder may
  // pass as the running file.
  EXPECT_TRUE(IsRunningCfgPath(running));
  EXPECT_FALSE(IsRunningCfgPath(running + ".bak"));
  EXPECT_FALSE(IsRunningCfgPath(PathOf(GetCfgFileName())));
  EXPECT_FALSE(IsRunningCfgPath(""));
}

TEST_F(CfgGroupsFile, TakingGroupsKeepsTheWorkModeAndTheOtherGroups) {
  const TOptions read = VariedOptions();
  TOptions edit;
  edit.Mode = MD_SURF;
  edit.StepX = 3200;
  // Mode is held back although the other common fields are taken; StepX belongs to a group outside
  // the mask.
  TakeCfgGroups(read, edit, CFG_COMMON);
  EXPECT_EQ(edit.Mode, MD_SURF);
  EXPECT_EQ(edit.CanvasColor, read.CanvasColor);
  EXPECT_EQ(edit.EnableComPorts, read.EnableComPorts);
  EXPECT_EQ(edit.StepX, 3200);
  // The choice of sections of the load and save choices is never taken.
  TOptions other;
  // The mask names all sections, so the load choice stays at its default by exception and not for
  // want of a bit. StepX shows that the rest was taken.
  TakeCfgGroups(read, other, CFG_ALL_SECTIONS);
  EXPECT_EQ(other.OptSecLoad, TOptions().OptSecLoad);
  EXPECT_EQ(other.StepX, read.StepX);
}

TEST_F(CfgGroupsFile, TheChoiceIsKeptInTheOptionsInForceAndTheEditCopy) {
  // The edit copy is global and both calls below write to it, so it is put back at the end.
  const TOptions savedEdit = XOptionsEdit;
  // True keeps the load choice and false the save choice. The two masks differ, so a swap or an
  // overwrite by the second call would show.
  KeepCfgGroupsChoice(true, 0x21);
  KeepCfgGroupsChoice(false, 0x402);
  EXPECT_EQ(XOptions.OptSecLoad, 0x21u);
  EXPECT_EQ(XOptionsEdit.OptSecLoad, 0x21u);
  EXPECT_EQ(XOptions.OptSecSave, 0x402u);
  EXPECT_EQ(XOptionsEdit.OptSecSave, 0x402u);
  XOptionsEdit = savedEdit;
}

}  // namespace
