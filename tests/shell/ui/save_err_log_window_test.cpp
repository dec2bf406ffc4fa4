// Service > "Save error logs..." in the program on Qt's offscreen platform: the dialog shows the
// settings and whether logging is on, refuses a volume size out of range with 838 and stays open,
// Reset asks 260 and gives 2 MB with documents on, and OK writes the archive over the old one in
// the data folder and names the folder on pane 0.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <optional>
#include <string>

#include "common/config/config_file_names.h"
#include "common/config/ini_state.h"
#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "shell/command_ids.h"
#include "shell/ui/dlg_save_err_log.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/cab_tools.h"
#include "support/file_contents.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "support/ui/modal_answerer.h"

namespace {

// Controls are found by object name, which is the control's id in decimal. A missing one is
// reported with its id and null still goes back to the caller, because gtest's fatal assertions
// work only in functions that return void.
template <class T>
T* Control(QWidget* dlg, int id) {
  auto* c = dlg->findChild<T*>(QString::number(id));
  EXPECT_NE(c, nullptr) << id;
  return c;
}

class SaveErrLogWindow : public TFrameTest {
 protected:
  // The state file is read before the frame is built, which is why Frame is an optional filled
  // here and not a plain member: a plain member would be constructed before this body runs.
  SaveErrLogWindow() {
    ReadIniFile();
    Frame.emplace();
    Frame->OnCreate();
    Frame->show();
    AnswerModalsInTest();
  }
  ~SaveErrLogWindow() override { Frame.reset(); }

  // Runs the command as the Service menu does and the action on its dialog.
  void OnDialog(const std::function<void(QWidget*)>& action) {
    // The answerer has to be in place before the item is triggered: the dialog is answered while
    // trigger() runs, and by the time this function returns the answerer is gone, along with its
    // reference to the action.
    TWindowAnswerer answer(IDD_SAVE_ERR_LOG, [&](QWidget* dlg) {
      EXPECT_EQ(dlg->windowTitle(), "Save error log files");
      action(dlg);
    });
    // The '&' mnemonic marks are removed before comparing, so the item is found whichever letter
    // carries the mark.
    QAction* item = nullptr;
    for (QAction* a : Frame->findChildren<QAction*>())
      if (a->text().remove('&') == "Save error logs...") item = a;
    // A failure here leaves only OnDialog; the calling test goes on with its own checks.
    ASSERT_NE(item, nullptr);
    item->trigger();
  }
  QString Pane0() const { return Frame->findChild<QLabel*>("StatusPane0")->text(); }

  std::optional<CMainFrame> Frame;
};

TEST_F(SaveErrLogWindow, TheDialogShowsTheSettingsAndTheLoggingState) {
  // The values 5 and unticked differ from what Reset gives (2 and ticked), so a dialog that showed
  // its defaults instead of the options would fail.
  for (const int log : {1, 0}) {
    XOptions.IsLogFile = log;
    XOptions.ELogVolumeSzMb = 5;
    XOptions.IsSaveCurDocInELog = 0;
    OnDialog([&](QWidget* dlg) {
      EXPECT_EQ(Control<QLabel>(dlg, IDC_ELOG_LOG_STATE)->text(), log ? "ON" : "OFF");
      EXPECT_EQ(Control<QLineEdit>(dlg, IDC_ELOG_VOLUME)->text(), "5");
      EXPECT_FALSE(Control<QCheckBox>(dlg, IDC_ELOG_SAVE_DOCS)->isChecked());
      EXPECT_EQ(Control<QCheckBox>(dlg, IDC_ELOG_SAVE_DOCS)->text(),
                "Save documents opened (recommended !)");
      EXPECT_TRUE(Control<QLabel>(dlg, IDC_ELOG_FOLDER_TEXT)
                      ->text()
                      .contains(QString::fromStdString(GetDataPath(""))));
      // Button 2 leaves the dialog without OK; button 1 is OK.
      Control<QPushButton>(dlg, 2)->click();
    });
  }
  EXPECT_EQ(XOptions.ELogVolumeSzMb, 5);
}

TEST_F(SaveErrLogWindow, AVolumeSizeOutOfRangeIsRefusedAndTheDialogStays) {
  // Two numbers outside the range and a text that is no number all have to end in the same
  // message.
  for (const char* typed : {"65", "0", "x"}) {
    // Set again in each round, so the 3 expected below shows that the typed text never reached the
    // options.
    XOptions.ELogVolumeSzMb = 3;
    TScriptedUi ui;
    ui.Answer(IDOK);
    bool stayed = false;
    OnDialog([&](QWidget* dlg) {
      Control<QLineEdit>(dlg, IDC_ELOG_VOLUME)->setText(typed);
      Control<QPushButton>(dlg, 1)->click();
      // Visibility is read inside the action, straight after the OK click; once OnDialog returns
      // the dialog is closed in either case. A dialog that stayed is then left with button 2, so
      // that the command can end.
      stayed = dlg->isVisible();
      if (stayed) Control<QPushButton>(dlg, 2)->click();
    });
    EXPECT_TRUE(stayed) << typed;
    ASSERT_EQ(ui.Shown().size(), 1u) << typed;
    EXPECT_EQ(ui.Shown()[0].Text, "Wrong value, please correct");
    EXPECT_EQ(ui.Shown()[0].Caption, "Error");
    EXPECT_EQ(XOptions.ELogVolumeSzMb, 3);
    // A refused OK must stop before the archive is written, not only before the option is taken.
    EXPECT_TRUE(ReadText(GetDataPath("elog000.cab")).empty()) << typed;
  }
}

TEST_F(SaveErrLogWindow, ResetAsksAndGivesTwoMegabytesWithDocuments) {
  // With No, the field keeps 9 and the box stays unticked; with Yes, they turn to 2 and ticked
  // while the dialog is still open.
  for (const int answer : {IDNO, IDYES}) {
    XOptions.ELogVolumeSzMb = 9;
    XOptions.IsSaveCurDocInELog = 0;
    TScriptedUi ui;
    ui.Answer(answer);
    OnDialog([&](QWidget* dlg) {
      Control<QPushButton>(dlg, IDC_ELOG_RESET)->click();
      const bool yes = answer == IDYES;
      EXPECT_EQ(Control<QLineEdit>(dlg, IDC_ELOG_VOLUME)->text(), yes ? "2" : "9");
      EXPECT_EQ(Control<QCheckBox>(dlg, IDC_ELOG_SAVE_DOCS)->isChecked(), yes);
      // The dialog is left without OK, yet after Yes the option is 2 below: Reset changes the
      // options itself and does not wait for OK.
      Control<QPushButton>(dlg, 2)->click();
    });
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text, "Reset settings to defaults?");
    EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
    // The mask leaves only the default-button bits; the second button is the default, so Enter
    // alone does not confirm the reset.
    EXPECT_EQ(ui.Shown()[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
    EXPECT_EQ(XOptions.ELogVolumeSzMb, answer == IDYES ? 2 : 9);
  }
}

TEST_F(SaveErrLogWindow, OkWritesTheArchiveOverTheOldOneAndNamesTheFolderOnPaneZero) {
  if (!HasTool("cabextract") || !HasTool("gcab"))
    GTEST_SKIP() << "cabextract or gcab is not installed (scripts/lib/setup.sh installs both)";
  // The settings are written to the data folder so that the archive has a configuration file to
  // pack; it is expected as the first entry at the end.
  WriteCfg(GetCfgFileName(), XOptions);
  // The new archive starts at elog000.cab, so a leftover volume with a higher number shows whether
  // the old set is removed and not just partly overwritten.
  ASSERT_TRUE(WriteText(GetDataPath("elog003.cab"), "old"));
  XOptions.IsSaveCurDocInELog = 0;
  OnDialog([&](QWidget* dlg) {
    Control<QLineEdit>(dlg, IDC_ELOG_VOLUME)->setText("4");
    Control<QCheckBox>(dlg, IDC_ELOG_SAVE_DOCS)->setChecked(true);
    Control<QPushButton>(dlg, 1)->click();
  });
  EXPECT_EQ(XOptions.ELogVolumeSzMb, 4);
  EXPECT_EQ(XOptions.IsSaveCurDocInELog, 1);
  // Runs the events still posted before the pane's text is read.
  QApplication::processEvents();
  EXPECT_EQ(Pane0().toStdString(),
            "Error log files saved in folder: \"" + GetDataPath("") + "\"");
  EXPECT_FALSE(std::filesystem::exists(GetDataPath("elog003.cab")));
  const std::string cab = GetDataPath("elog000.cab");
  std::string output;
  // With -t cabextract checks the archive without unpacking it; the files are unpacked further
  // down, for the comparison.
  ASSERT_EQ(RunTool("cabextract -t " + ShellQuoted(cab), output), 0) << output;
  const std::vector<TCabListed> listed = GcabList(cab);
  // An empty list would let the loop below pass without comparing anything, and listed[0] needs an
  // entry.
  ASSERT_FALSE(listed.empty());
  TTempFolder out;
  ASSERT_EQ(RunTool("cabextract -q -d " + ShellQuoted(out.Path) + " " + ShellQuoted(cab), output), 0);
  // Each packed file is compared with its source of the same name in the data folder, by time and
  // by content.
  for (const TCabListed& f : listed) {
    const std::string source = GetDataPath(f.Name);
    EXPECT_EQ(f.Time, CabTimeOf(source)) << f.Name;
    EXPECT_EQ(ReadBytes(out.File(f.Name)), ReadBytes(source)) << f.Name;
  }
  EXPECT_EQ(listed[0].Name, GetCfgFileName());
}

}  // namespace
