// The Options dialog's Load..., Save... and Reset in the real main frame: the option-group
// dialog they open, the refusal of the running configuration's file, what a file lacking
// sections, a wrong key or a file that cannot be read does, that loading one group changes only
// that group, and Reset's board choice.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "common/config/config_file_names.h"
#include "common/config/config_writer.h"
#include "common/motion/step_dividers.h"
#include "common/texts/string_table.h"
#include "options/cfg_groups_file.h"
#include "options/ui/cfg_groups_dlg.h"
#include "options/ui/opt_reset_dlg.h"
#include "options/ui/options_dialog_fixture.h"
#include "support/ui/modal_answerer.h"
#include "support/varied_options.h"

namespace {

// Presses Load..., Save... and Reset in an Options dialog and compares the options before and
// after. These presses block while a further dialog is open, so the file name, the message answers
// and the answerer for the group or reset dialog are set up beforehand. Sections are compared as
// the text the configuration writer makes of them, which covers their written fields without
// naming each one. Loaded values land in XOptionsEdit, while the chosen group masks also reach
// XOptions, and the tests leave the dialog with button 2, Cancel.
class OptionsFilesTest : public OptionsDialogTest {
 protected:
  // Looks for a QAbstractButton so that it serves both push buttons and check boxes. A missing
  // control ends only this helper.
  static void Press(QWidget* d, int id) {
    auto* b = d->findChild<QAbstractButton*>(QString::number(id));
    ASSERT_NE(b, nullptr) << id;
    b->click();
  }
  // The option-group dialog's enabled boxes as a mask.
  static unsigned EnabledGroups(QWidget* d) {
    unsigned m = 0;
    for (size_t i = 0; i < CFG_GROUPS_N; ++i) {
      auto* b = d->findChild<QCheckBox*>(QString::number(CfgGroupBoxes()[i].Id));
      // A missing box counts as not enabled, so it shows up as a wrong mask instead of a crash.
      if (b && b->isEnabled()) m |= 1u << i;
    }
    return m;
  }
  // The group dialog answered: every box off, then the boxes of the mask ticked, then OK.
  static TWindowAnswerer Choose(unsigned mask) {
    // The mask is captured by value because the answerer runs after this method has returned.
    return TWindowAnswerer(CFG_GROUPS_DLG_ID, [mask](QWidget* d) {
      // A press toggles a box, so the boxes have to be off first: pressing one already ticked from
      // the last choice would untick it. A disabled box ignores the press, so a group the file
      // lacks cannot be chosen this way.
      Press(d, CFG_GROUPS_ALL_OFF);
      for (size_t i = 0; i < CFG_GROUPS_N; ++i)
        if (mask & (1u << i)) Press(d, CfgGroupBoxes()[i].Id);
      Press(d, IDOK);
    });
  }
  static std::string SectionText(const TOptions& o, unsigned section) {
    std::string text;
    TCfgWriter writer(text);
    // The visitor works on a copy, as the options come in as const.
    TOptions copy = o;
    VisitCfgSection(section, writer, copy);
    return text;
  }
  // Goes through CfgWriteOrder, which includes the section of the load and save masks. A changed
  // mask therefore makes two texts differ even when the other options are equal.
  static std::string AllText(const TOptions& o) {
    std::string text;
    for (unsigned s : CfgWriteOrder) text += SectionText(o, s);
    return text;
  }
};

TEST_F(OptionsFilesTest, SaveWithAllGroupsWritesTheHeaderAndTheFourteenSections) {
  TScriptedUi ui;
  // Starts from a single group, so the full mask expected at the end must come from this save.
  XOptions.OptSecSave = 0x0001;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  const std::string path = DataPath("saved.kwv");
  ui.ChooseFile(path);
  {
    TWindowAnswerer groups(CFG_GROUPS_DLG_ID, [](QWidget* d) {
      EXPECT_EQ(EnabledGroups(d), CFG_OPTION_GROUPS);
      Press(d, CFG_GROUPS_ALL_ON);
      Press(d, IDOK);
    });
    Click(dlg.get(), IDC_OPT_SAVE);
  }
  EXPECT_TRUE(ui.Shown().empty());
  ASSERT_EQ(ui.FileDialogs().size(), 1u);
  EXPECT_TRUE(ui.FileDialogs()[0].Save);
  EXPECT_EQ(ui.FileDialogs()[0].DefaultExt, "cfg");
  EXPECT_EQ(ui.FileDialogs()[0].Filter, "Vorblen config files|*.kwv|All files (*.*)|*.*||");
  const std::string text = ReadAll("saved.kwv");
  // rfind with position 0 can match only at the beginning, so this tests that the text starts with
  // the header.
  EXPECT_EQ(text.rfind("; Vorblen configuration file\r\n", 0), 0u);
  int sections = 0;
  for (unsigned s : CfgWriteOrder) {
    // The section holding the masks themselves is left out of a saved file. The two searches after
    // the loop confirm that neither its name nor OptSecSave is there.
    if (s == CFG_SEC_OPT_LOAD_SAVE) continue;
    // The line ends on both sides make the name match only as a whole comment line, not as part of
    // a longer one.
    EXPECT_NE(text.find(std::string("\r\n; ") + CfgSectionName(s) + "\r\n"), std::string::npos)
        << CfgSectionName(s);
    ++sections;
  }
  EXPECT_EQ(sections, 14);
  EXPECT_EQ(text.find("SecOptLoadSave"), std::string::npos);
  EXPECT_EQ(text.find("OptSecSave"), std::string::npos);
  EXPECT_EQ(XOptions.OptSecSave, CFG_OPTION_GROUPS);
  Click(dlg.get(), 2);
}

TEST_F(OptionsFilesTest, TheRunningConfigurationsFileIsRefusedByLoadAndSave) {
  TScriptedUi ui;
  const std::string running = DataPath(GetCfgFileName());
  // The content is no configuration, so both a load that read it and a save that overwrote it
  // would show.
  WriteAll(GetCfgFileName(), "kept\r\n");
  auto dlg = Open(OPTDLG_NO_MACHINE);
  const TOptions before = XOptionsEdit;
  for (int button : {IDC_OPT_LOAD, IDC_OPT_SAVE}) {
    ui.ChooseFile(running);
    // The answer is queued before the click because the message is shown while the click is still
    // running.
    ui.Answer(IDOK);
    Click(dlg.get(), button);
    ASSERT_FALSE(ui.Shown().empty()) << button;
    EXPECT_EQ(ui.Shown().back().Text, "Can't use main configuration file");
    EXPECT_EQ(ui.Shown().back().Caption, "Error");
  }
  // One message for each button. No answerer for the group dialog is in place, as the refusal
  // comes before it would open.
  EXPECT_EQ(ui.Shown().size(), 2u);
  EXPECT_EQ(ReadAll(GetCfgFileName()), "kept\r\n");
  EXPECT_EQ(AllText(XOptionsEdit), AllText(before));
  Click(dlg.get(), 2);
}

TEST_F(OptionsFilesTest, AFileLackingSectionsDisablesTheirBoxesAndCancelLoadsNothing) {
  TScriptedUi ui;
  // Only these four sections are written, so the file's content decides which boxes can be ticked,
  // whatever mask was stored earlier.
  const unsigned held = CFG_COMMON | CFG_LASER | CFG_ZCTL | CFG_WARNING;
  ASSERT_TRUE(WriteCfgFile(DataPath("part.kwv"), VariedOptions(), held));
  auto dlg = Open(OPTDLG_NO_MACHINE);
  const TOptions before = XOptionsEdit;
  ui.ChooseFile(DataPath("part.kwv"));
  {
    TWindowAnswerer groups(CFG_GROUPS_DLG_ID, [held](QWidget* d) {
      EXPECT_EQ(EnabledGroups(d), held);
      Press(d, CFG_GROUPS_ALL_ON);
      // "All is on" ticks boxes but enables none, so the groups missing from the file stay out of
      // reach.
      EXPECT_EQ(EnabledGroups(d), held);
      Press(d, IDCANCEL);
    });
    Click(dlg.get(), IDC_OPT_LOAD);
  }
  EXPECT_TRUE(ui.Shown().empty());
  // A finished load puts its file name in the status line, so no text there means that nothing was
  // loaded.
  EXPECT_TRUE(ui.StatusTexts().empty());
  EXPECT_EQ(AllText(XOptionsEdit), AllText(before));
  Click(dlg.get(), 2);
}

TEST_F(OptionsFilesTest, AllIsOffThenOkGivesTheMaskZero) {
  TScriptedUi ui;
  ASSERT_TRUE(WriteCfgFile(DataPath("full.kwv"), VariedOptions(), CFG_ALL_SECTIONS));
  auto dlg = Open(OPTDLG_NO_MACHINE);
  const TOptions before = XOptionsEdit;
  ui.ChooseFile(DataPath("full.kwv"));
  {
    auto groups = Choose(0);
    Click(dlg.get(), IDC_OPT_LOAD);
  }
  // OK stores the empty choice in the options in force and in the edited copy, so it outlasts a
  // Cancel of the Options dialog.
  EXPECT_EQ(XOptions.OptSecLoad, 0u);
  EXPECT_EQ(XOptionsEdit.OptSecLoad, 0u);
  // The mask is part of AllText, so it is put back before the comparison. Whatever differs after
  // that would be a loaded value.
  XOptionsEdit.OptSecLoad = before.OptSecLoad;
  EXPECT_EQ(AllText(XOptionsEdit), AllText(before));

  ui.ChooseFile(DataPath("none.kwv"));
  {
    auto groups = Choose(0);
    Click(dlg.get(), IDC_OPT_SAVE);
  }
  EXPECT_EQ(XOptions.OptSecSave, 0u);
  // With no group chosen the file is still created and holds just the header line.
  EXPECT_EQ(ReadAll("none.kwv"), "; Vorblen configuration file\r\n");
  EXPECT_TRUE(ui.Shown().empty());
  Click(dlg.get(), 2);
}

TEST_F(OptionsFilesTest, LoadingOnlyCommonChangesOnlyThatSectionAndSaysSo) {
  TScriptedUi ui;
  const TOptions file = VariedOptions();
  ASSERT_TRUE(WriteCfgFile(DataPath("full.kwv"), file, CFG_ALL_SECTIONS));
  // The mode has to be set before Open, where the edited copy is taken from the options in force.
  XOptions.Mode = MD_SURF;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  const TOptions before = XOptionsEdit;
  ui.ChooseFile(DataPath("full.kwv"));
  {
    TWindowAnswerer groups(CFG_GROUPS_DLG_ID, [](QWidget* d) {
      EXPECT_EQ(EnabledGroups(d), CFG_OPTION_GROUPS);
      Press(d, CFG_GROUPS_ALL_OFF);
      // 1704 is the number of row 0, the Common box.
      Press(d, 1704);
      Press(d, IDOK);
    });
    Click(dlg.get(), IDC_OPT_LOAD);
  }
  EXPECT_TRUE(ui.Shown().empty());
  EXPECT_EQ(ui.StatusText(), "Config file loaded: " + DataPath("full.kwv"));
  EXPECT_EQ(XOptions.OptSecLoad, static_cast<unsigned>(CFG_COMMON));
  for (unsigned s : CfgWriteOrder) {
    // Common is meant to change, and the section of the masks changes because the choice itself is
    // stored there.
    if (s == CFG_COMMON || s == CFG_SEC_OPT_LOAD_SAVE) continue;
    EXPECT_EQ(SectionText(XOptionsEdit, s), SectionText(before, s)) << CfgSectionName(s);
  }
  EXPECT_EQ(XOptionsEdit.Mode, MD_SURF);  // the work mode in force stays
  EXPECT_EQ(XOptionsEdit.CanvasColor, file.CanvasColor);
  EXPECT_EQ(XOptionsEdit.LastMxPort, file.LastMxPort);
  EXPECT_EQ(XOptionsEdit.EnableComPorts, 1);
  // The loaded value has to reach the control as well as XOptionsEdit, or a later OK would gather
  // the old state from the box.
  EXPECT_TRUE(Find<QCheckBox>(dlg.get(), IDC_OPT_COM)->isChecked());
  // The next load's dialog opens on the groups chosen last.
  ui.ChooseFile(DataPath("full.kwv"));
  {
    TWindowAnswerer groups(CFG_GROUPS_DLG_ID, [](QWidget* d) {
      for (size_t i = 0; i < CFG_GROUPS_N; ++i) {
        auto* b = d->findChild<QCheckBox*>(QString::number(CfgGroupBoxes()[i].Id));
        // Only row 0 is ticked, although the file offers the other groups too.
        EXPECT_EQ(b->isChecked(), i == 0) << i;
      }
      Press(d, IDCANCEL);
    });
    Click(dlg.get(), IDC_OPT_LOAD);
  }
  Click(dlg.get(), 2);
}

TEST_F(OptionsFilesTest, AFileThatCannotBeReadOrHasAWrongKeyLoadsNothingAndSaysWhy) {
  TScriptedUi ui;
  std::string full;
  {
    ASSERT_TRUE(WriteCfgFile(DataPath("good.kwv"), VariedOptions(), CFG_ALL_SECTIONS));
    full = ReadAll("good.kwv");
  }
  const size_t mode = full.find("\r\nMode = ");
  ASSERT_NE(mode, std::string::npos);
  // Replaces one line: the text before it, the new Mode line, then the rest from the next line
  // end. The search starts at mode + 2 to step over the line end in front of the old line, which
  // would otherwise be found again and leave that line in place.
  WriteAll("wrong.kwv", full.substr(0, mode) + "\r\nMode = 9" + full.substr(full.find("\r\n", mode + 2)));
  static const char kGarbage[] = "\x01\x02\xFF\xFE not a configuration \x00\x7F";
  // The length is given explicitly because the bytes include a zero, at which a plain C string
  // would end. The -1 drops the terminator.
  WriteAll("garbage.kwv", std::string(kGarbage, sizeof kGarbage - 1));
  struct TCase {
    const char* File;
    std::string Text;
  };
  // The three files fail at different points: a value out of range, a file that does not open, and
  // a file that opens but holds no section.
  const TCase cases[] = {
      {"wrong.kwv",
       "Error reading config file \"" + DataPath("wrong.kwv") + "\".\nWrong parameter: \"Mode\"."},
      {"missing.kwv", "Can't open config file \"" + DataPath("missing.kwv") + "\"."},
      {"garbage.kwv", "The file \"" + DataPath("garbage.kwv") +
                          "\" holds no option groups: nothing was loaded."},
  };
  auto dlg = Open(OPTDLG_NO_MACHINE);
  const TOptions before = XOptionsEdit;
  for (const TCase& c : cases) {
    ui.ChooseFile(DataPath(c.File));
    ui.Answer(IDOK);
    Click(dlg.get(), IDC_OPT_LOAD);
    ASSERT_FALSE(ui.Shown().empty()) << c.File;
    EXPECT_EQ(ui.Shown().back().Text, c.Text);
    EXPECT_EQ(ui.Shown().back().Caption, "Error");
    // Loading is all or nothing: the file with the wrong Mode is otherwise complete, and still
    // none of its values is kept.
    EXPECT_EQ(AllText(XOptionsEdit), AllText(before)) << c.File;
  }
  EXPECT_EQ(ui.Shown().size(), 3u);
  EXPECT_TRUE(ui.StatusTexts().empty());
  Click(dlg.get(), 2);
}

TEST_F(OptionsFilesTest, ResetChoosingABoardKeepsTheWorkModeAndTakesThatBoardsDefaults) {
  TScriptedUi ui;
  XOptions.Mode = MD_SURF;
  XOptions.StepX = 1234;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  {
    // The first pass answers No, and the step of 1234 set above has to survive it.
    TWindowAnswerer reset(OPT_RESET_DLG_ID, [](QWidget* d) { Press(d, IDNO); });
    Click(dlg.get(), IDC_OPT_RESET);
  }
  EXPECT_EQ(XOptionsEdit.StepX, 1234);
  {
    TWindowAnswerer reset(OPT_RESET_DLG_ID, [](QWidget* d) {
      EXPECT_EQ(d->windowTitle(), "Warning");
      auto* board = d->findChild<QComboBox*>(QString::number(OPT_RESET_BOARD));
      ASSERT_NE(board, nullptr);
      // The list opens on the board of the edited options, found from the pair BoardIC and
      // DriveIC.
      EXPECT_EQ(board->currentIndex(), GetBoardIndex(XOptionsEdit.BoardIC, XOptionsEdit.DriveIC));
      // Entry 2 is the board that the checks below expect as BoardIC 1 with DriveIC 0.
      board->setCurrentIndex(2);
      EXPECT_EQ(board->currentText(), "M31");
      Press(d, IDYES);
    });
    Click(dlg.get(), IDC_OPT_RESET);
  }
  // The defaults need no correction; any there were would be reported with 206.
  for (const TScriptedUi::TShown& s : ui.Shown())
    EXPECT_EQ(s.Text.rfind("Some values are fixed for the next parameter groups:", 0), 0u) << s.Text;
  EXPECT_EQ(XOptionsEdit.Mode, MD_SURF);
  EXPECT_EQ(XOptionsEdit.BoardIC, 1);
  EXPECT_EQ(XOptionsEdit.DriveIC, 0);
  // The odd step of 1234 has to give way to the board's default, while Mode above is the value
  // carried over.
  EXPECT_NE(XOptionsEdit.StepX, 1234);
  EXPECT_EQ(Find<QComboBox>(dlg.get(), IDC_OPT_BOARD)->currentIndex(), 2);
  EXPECT_EQ(XOptions.StepX, 1234);  // the options in force wait for OK
  Click(dlg.get(), 2);
}

}  // namespace
