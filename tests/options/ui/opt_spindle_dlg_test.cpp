// The "Frequency Inverter" page over the real Options dialog on board M31: greyed while
// "Active" is off, refused on a K board, fields refused with the focus on them, the current
// control that needs its register, switching models, the model list's Add, Edit, Delete and
// Reset, and through the Options dialog the model's record in the setup sent to the simulated
// controller and in the configuration file; a controller holding another speed opens the page
// at once with "Speed:" marked.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <cstring>
#include <optional>

#include "common/config/config_file.h"
#include "common/files/data_folder.h"
#include "common/options/inverter_models.h"
#include "common/texts/string_table.h"
#include "link/modal/modal_mcmd.h"
#include "link/wire/exit_code.h"
#include "options/inverter_page.h"
#include "options/opt_page_format.h"
#include "options/ui/dlg_options.h"
#include "options/ui/inv_model_name_dlg.h"
#include "options/ui/opt_spindle_dlg.h"
#include "options/ui/options_dialog_fixture.h"
#include "shell/command_ids.h"
#include "support/file_contents.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"
#include "work/finish/finish_work.h"

namespace {

// Exercises the inverter page, which edits its own copy of the options: a list of models kept as
// text, the index of the current one, and the parsed InvModel in use. Tests change XOptions before
// Open or XOptionsEdit before OpenPage, work the controls by number (1 OK, 2 Cancel, 3 Reset) and
// read the outcome from Copy(). Replies to message boxes are queued in TScriptedUi before the
// click that raises them. The last two tests go through the Options dialog and the simulated
// controller, to see the record written and a difference reported.
class SpindlePageTest : public OptionsDialogTest {
 protected:
  // The base fixture is set up first, then the options, and the controller is given them last, so
  // that a test starts with no difference. Tests that need another board or model change XOptions
  // afterwards.
  void SetUp() override {
    OptionsDialogTest::SetUp();
    XOptions.BoardIC = 1;  // M31
    XOptions.DriveIC = 0;
    InitInvModels(XOptions, true);
    XOptions.IsSpndCtl = 1;
    ControllerHolds(XOptions);
  }
  // The page takes its copy of the options from XOptionsEdit when it is built, so changes meant
  // for it have to be made before this call.
  std::unique_ptr<COptSpindleDlg> OpenPage(CDlgOptions& dlg) {
    auto page = std::make_unique<COptSpindleDlg>(dlg);
    page->show();
    return page;
  }
  // Looks for a multi-line field first and falls back to a line edit, so that callers need not
  // know which kind a control is.
  static std::string Text(QWidget* page, int id) {
    if (auto* t = page->findChild<QPlainTextEdit*>(QString::number(id)))
      return t->toPlainText().toStdString();
    return Find<QLineEdit>(page, id)->text().toStdString();
  }
  static std::vector<std::string> ModelLines(QWidget* page) {
    std::vector<std::string> lines;
    auto* c = Find<QComboBox>(page, IDC_INV_MODEL);
    for (int i = 0; i < c->count(); ++i) lines.push_back(c->itemText(i).toStdString());
    return lines;
  }
  // Add or Edit with the name dialog answered by typing and OK (and OK again after a refusal
  // when second is given).
  static void NameModel(QWidget* page, int button, const char* name, const char* manuf,
                        std::optional<std::string> second = {}) {
    // The name dialog opens and closes within the click on the button below, so its answerer is
    // installed first.
    TWindowAnswerer answer(INV_NAME_DLG_ID, [&](QWidget* d) {
      Type(d, IDC_INV_NAME, name);
      Type(d, IDC_INV_MANUF, manuf);
      Click(d, 1);
      // A refused name leaves the dialog open with the focus on the name. The reply to the message
      // box must have been queued by the caller.
      if (second) {
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->focusWidget(), Find<QWidget>(d, IDC_INV_NAME));
        Type(d, IDC_INV_NAME, second->c_str());
        Click(d, 1);
      }
    });
    Click(page, button);
  }
};

TEST_F(SpindlePageTest, ActiveOffGreysEveryControlButActiveOkCancelAndReset) {
  TScriptedUi ui;
  XOptions.IsSpndCtl = 0;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  auto page = OpenPage(*dlg);
  int greyed = 0;
  for (QWidget* w : page->findChildren<QWidget*>()) {
    // Unnamed widgets are skipped unless they are labels, because the labels have to be greyed as
    // well. An unnamed label gets id 0 from toInt, which matches none of the controls kept
    // enabled.
    if (w->objectName().isEmpty() && !qobject_cast<QLabel*>(w)) continue;
    const int id = w->objectName().toInt();
    const bool kept = id == IDC_INV_ACTIVE || id == 1 || id == 2 || id == 3;
    if (kept || w->isWindow()) continue;
    EXPECT_FALSE(w->isEnabled()) << id << " " << w->metaObject()->className();
    ++greyed;
  }
  // Guards against a loop that skipped nearly everything and so checked nothing.
  EXPECT_GT(greyed, 60);
  for (int id : {int{IDC_INV_ACTIVE}, 1, 2, 3})
    EXPECT_TRUE(Find<QWidget>(page.get(), id)->isEnabled());

  Find<QCheckBox>(page.get(), IDC_INV_ACTIVE)->click();
  EXPECT_TRUE(Find<QWidget>(page.get(), IDC_INV_SPEED)->isEnabled());
  EXPECT_TRUE(Find<QWidget>(page.get(), IDC_INV_ADD)->isEnabled());
  // The current control follows the request time.
  EXPECT_TRUE(Find<QWidget>(page.get(), IDC_INV_CURRENT_CTL)->isEnabled());
  // Without requests the current cannot be watched: the check box is cleared as well as disabled,
  // and the level goes with it.
  Find<QCheckBox>(page.get(), IDC_INV_REQUEST)->click();
  EXPECT_FALSE(Find<QWidget>(page.get(), IDC_INV_CURRENT_CTL)->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>(page.get(), IDC_INV_CURRENT_CTL)->isChecked());
  EXPECT_FALSE(Find<QWidget>(page.get(), IDC_INV_CURRENT_LEVEL)->isEnabled());
  EXPECT_TRUE(ui.Shown().empty());
  Click(page.get(), 2);
  Click(dlg.get(), 2);
}

TEST_F(SpindlePageTest, AKBoardRefusesActive) {
  TScriptedUi ui;
  XOptions.IsSpndCtl = 0;
  XOptions.BoardIC = 0;
  XOptions.InvModels[0].Data = "1,960,garbage";  // shown as the defaults, without commands
  auto dlg = Open(OPTDLG_NO_MACHINE);
  auto page = OpenPage(*dlg);
  ui.Answer(IDOK);
  // The click is undone: the box ends unchecked and the fields stay greyed.
  Find<QCheckBox>(page.get(), IDC_INV_ACTIVE)->click();
  EXPECT_FALSE(Find<QCheckBox>(page.get(), IDC_INV_ACTIVE)->isChecked());
  EXPECT_FALSE(Find<QWidget>(page.get(), IDC_INV_SPEED)->isEnabled());
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Mode is not supported for K type control board");
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  // Greyed or not, the model shown is taken: the defaults it shows lack their commands. Reset
  // brings the built-in models, and OK then takes the first as the model in use.
  ui.Answer(IDOK);
  Click(page.get(), 1);
  EXPECT_TRUE(page->isVisible());
  ASSERT_EQ(ui.Shown().size(), 2u);
  EXPECT_EQ(ui.Shown()[1].Text, "Parameter must be set");
  // The refused OK has not touched the model's text.
  EXPECT_EQ(page->Copy().InvModels[0].Data, "1,960,garbage");
  ui.Answer(IDYES);
  Click(page.get(), 3);
  Click(page.get(), 1);
  EXPECT_FALSE(page->isVisible());
  // Three messages in all: the board warning, the missing parameter and the question of Reset. The
  // second OK added none.
  EXPECT_EQ(ui.Shown().size(), 3u);
  TInvModel builtIn;
  TInvModelEntry first = BuiltInInvModel(0);
  ASSERT_TRUE(ParseInvModelData(first, builtIn));
  EXPECT_EQ(page->Copy().IsSpndCtl, 0);
  EXPECT_EQ(page->Copy().InvModel, builtIn);
  Click(dlg.get(), 2);
}

TEST_F(SpindlePageTest, WhatWasTypedIsTakenThoughActiveWentOff) {
  TScriptedUi ui;
  XOptions.CurInvModel = 1;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  auto page = OpenPage(*dlg);
  Type(page.get(), IDC_INV_SPEED, "19200");
  Find<QCheckBox>(page.get(), IDC_INV_ACTIVE)->click();
  ASSERT_FALSE(Find<QWidget>(page.get(), IDC_INV_SPEED)->isEnabled());
  Click(page.get(), 1);
  EXPECT_FALSE(page->isVisible());
  TInvModel stored;
  ASSERT_TRUE(ParseInvModelData(page->Copy().InvModels[1], stored));
  // Word 5 holds a tenth of the speed shown, so 19200 becomes 1920.
  EXPECT_EQ(stored.Word(5), 1920);
  // The text in the list and the parsed model in use have to agree after OK, even with Active off.
  EXPECT_EQ(page->Copy().InvModel, stored);
  EXPECT_EQ(page->Copy().IsSpndCtl, 0);
  EXPECT_TRUE(ui.Shown().empty());
  Click(dlg.get(), 2);
}

// The texts are plain pointers, so the strings behind them have to outlive the row.
struct TInvPageFieldCase {
  int Control;
  const char* Text;
  const char* Message;  // nullptr: taken
};

TEST_F(SpindlePageTest, OkTakesTheFieldsOrRefusesWithTheFocus) {
  // The speed is stored in tenths, so 115209 and 115210 fall on either side of a step from 11520
  // to 11521. Some commands may be left empty while Stop may not, and a command needs its value:
  // "0x1001,1" passes and "0x1001" does not.
  const std::vector<TInvPageFieldCase> cases = {
      {IDC_INV_SPEED, "115209", nullptr},
      {IDC_INV_SPEED, "115210", "Wrong value, please correct\n\nSpeed:"},
      {IDC_INV_FMAX, "99", "Wrong value, please correct"},
      {IDC_INV_FREQUENCY, "30000", "Wrong value, please correct\n\nFrequency:"},
      {IDC_INV_REQUEST_TIME, "19", "Wrong value, please correct"},
      {IDC_INV_SET_F, "", nullptr},
      {IDC_INV_ERROR_CODE, "", nullptr},
      {IDC_INV_STOP, "", "Parameter must be set"},
      {IDC_INV_START_CW, "0x1001,1", nullptr},
      {IDC_INV_START_CW, "0x1001", "Wrong value, please correct\n\nStart CW:"},
  };
  // Declared ahead of the list and completed before c_str() is taken, because the rows keep
  // pointers into these strings and a later append could move them.
  std::string nine, nineteen;
  for (int i = 0; i < 19; ++i) {
    const std::string pair = "0x10" + std::to_string(10 + i) + ",1,\n";
    // Nine pairs, from 0x1010 to 0x1018, make eighteen numbers and are taken. Nineteen pairs go
    // past the stated maximum of 18 and are refused.
    if (i < 9) nine += pair;
    nineteen += pair;
  }
  std::vector<TInvPageFieldCase> all = cases;
  all.push_back({IDC_INV_INIT, nine.c_str(), nullptr});
  all.push_back({IDC_INV_INIT, nineteen.c_str(),
                 "Too many initialization commands. Maximum number of elements is: 18"});
  for (const TInvPageFieldCase& c : all) {
    // A new script, dialog and page for each row, so that one message is the full count and no
    // earlier value lingers.
    TScriptedUi ui;
    auto dlg = Open(OPTDLG_NO_MACHINE);
    auto page = OpenPage(*dlg);
    // The initialization commands sit in a multi-line field, whose text is set directly to keep
    // the line breaks.
    if (c.Control == IDC_INV_INIT)
      Find<QPlainTextEdit>(page.get(), c.Control)->setPlainText(c.Text);
    else
      Type(page.get(), c.Control, c.Text);
    if (c.Message) ui.Answer(IDOK);
    Click(page.get(), 1);
    if (!c.Message) {
      EXPECT_FALSE(page->isVisible()) << c.Control << " " << c.Text;
      EXPECT_TRUE(ui.Shown().empty()) << c.Text;
    } else {
      EXPECT_TRUE(page->isVisible()) << c.Control << " " << c.Text;
      ASSERT_EQ(ui.Shown().size(), 1u) << c.Text;
      EXPECT_EQ(ui.Shown()[0].Text, c.Message);
      EXPECT_EQ(ui.Shown()[0].Caption, "Error");
      EXPECT_EQ(page->focusWidget(), Find<QWidget>(page.get(), c.Control)) << c.Text;
      // The refusal left the page open, so it is cancelled before the dialog is.
      Click(page.get(), 2);
    }
    Click(dlg.get(), 2);
  }
}

TEST_F(SpindlePageTest, TheRangeTextFollowsFminAndFmax) {
  auto dlg = Open(OPTDLG_NO_MACHINE);
  auto page = OpenPage(*dlg);
  Type(page.get(), IDC_INV_FMIN, "100");
  // The range is the frequency times 60: 100 gives 6000 and 400 gives 24000.
  Type(page.get(), IDC_INV_FMAX, "400");
  EXPECT_EQ(Find<QLabel>(page.get(), IDC_INV_RANGE)->text().toStdString(),
            " 6000..24000 " + LoadStr(STR_INV_RPM));
  // A maximum of 99 is below the minimum of 100, and an impossible range is shown as no text.
  Type(page.get(), IDC_INV_FMAX, "99");
  EXPECT_TRUE(Find<QLabel>(page.get(), IDC_INV_RANGE)->text().isEmpty());
  Click(page.get(), 2);
  Click(dlg.get(), 2);
}

TEST_F(SpindlePageTest, CurrentControlWithoutItsRegisterIsTurnedOffAndTheSecondOkCloses) {
  TScriptedUi ui;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  auto page = OpenPage(*dlg);
  ASSERT_TRUE(Find<QCheckBox>(page.get(), IDC_INV_CURRENT_CTL)->isChecked());
  // Clears the register while the control that reads it is still checked. The first OK reports
  // this and unchecks the control but keeps the page open, so the user sees the change before
  // accepting it.
  Type(page.get(), IDC_INV_READ_CURRENT, "");
  ui.Answer(IDOK);
  Click(page.get(), 1);
  EXPECT_TRUE(page->isVisible());
  EXPECT_FALSE(Find<QCheckBox>(page.get(), IDC_INV_CURRENT_CTL)->isChecked());
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text,
            "Read spindle current parameter is not defined. Current control is turned off.");
  Click(page.get(), 1);
  EXPECT_FALSE(page->isVisible());
  // Word 16 carries the current control, now off, and word 23 the marker for a register that was
  // left empty.
  EXPECT_EQ(page->Copy().InvModel.Word(16), 0);
  EXPECT_EQ(page->Copy().InvModel.Word(23), INV_NO_REGISTER);
  Click(dlg.get(), 2);
}

TEST_F(SpindlePageTest, ChoosingAnotherModelTakesThePageIntoTheModelLeft) {
  TScriptedUi ui;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  auto page = OpenPage(*dlg);
  Type(page.get(), IDC_INV_ADDRESS, "7");
  // The typed address 7 has to go into model 0 before the page is filled from model 3, or it would
  // be lost.
  Choose(page.get(), IDC_INV_MODEL, 3);
  EXPECT_EQ(Text(page.get(), IDC_INV_ADDRESS), "10");
  EXPECT_EQ(Text(page.get(), IDC_INV_SPEED), "19200");
  TInvModel first;
  ASSERT_TRUE(ParseInvModelData(page->Copy().InvModels[0], first));
  EXPECT_EQ(first.Word(4), 7);
  // A value that does not pass keeps the model.
  Type(page.get(), IDC_INV_TIMEOUT, "0");
  ui.Answer(IDOK);
  Choose(page.get(), IDC_INV_MODEL, 0);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(page->Copy().CurInvModel, 3);
  // The list had already moved to the new choice, so the page has to put it back to the model it
  // still shows.
  EXPECT_EQ(Find<QComboBox>(page.get(), IDC_INV_MODEL)->currentIndex(), 3);
  EXPECT_EQ(page->focusWidget(), Find<QWidget>(page.get(), IDC_INV_TIMEOUT));
  Click(page.get(), 2);
  Click(dlg.get(), 2);
}

TEST_F(SpindlePageTest, AddEditAndTheirNameRules) {
  TScriptedUi ui;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  auto page = OpenPage(*dlg);
  Choose(page.get(), IDC_INV_MODEL, 6);
  // Commas separate the parts of the list's line, so they are replaced: with an underscore in the
  // name and with a space in the manufacturer, where "Me, too" ends up with two spaces.
  NameModel(page.get(), IDC_INV_ADD, "ab,c", "Me, too");
  EXPECT_EQ(ModelLines(page.get()).back(), "ab_c, Me  too");
  EXPECT_EQ(page->Copy().CurInvModel, 7);
  // The manual settings match those of model 6, the one selected before Add: a new model starts as
  // a copy of the current one.
  EXPECT_EQ(Text(page.get(), IDC_INV_MANUAL), BuiltInInvModel(6).ManualSet);
  NameModel(page.get(), IDC_INV_EDIT, "AB_C", "x");  // its own name in other case
  EXPECT_EQ(ModelLines(page.get()).back(), "AB_C, x");
  ui.Answer(IDOK);
  // The first built-in model has this name in capitals, and names are compared without regard to
  // case. The second try is cut from eight characters to seven.
  NameModel(page.get(), IDC_INV_EDIT, "e500", "", std::string("LONGNAME"));
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "This name is already exists");
  EXPECT_EQ(ui.Shown()[0].Caption, "Error");
  EXPECT_EQ(ModelLines(page.get()).back(), "LONGNAM");
  ui.Answer(IDOK);
  NameModel(page.get(), IDC_INV_ADD, "", "", std::string("N9"));
  ASSERT_EQ(ui.Shown().size(), 2u);
  EXPECT_EQ(ui.Shown()[1].Text, "Name is empty");
  // Seven built-in models and the two added here.
  EXPECT_EQ(ModelLines(page.get()).size(), 9u);
  // Up to fifty models.
  TOptions full = page->Copy();
  // The list is filled on a copy and handed over through XOptionsEdit once the first page is
  // closed, because the next page reads it when built. Names run on from M9, so they do not
  // repeat.
  while (full.NInvModel < MAX_INV_MODELS)
    AddInvModel(full, "M" + std::to_string(full.NInvModel), "");
  Click(page.get(), 2);
  XOptionsEdit = full;
  auto fullPage = OpenPage(*dlg);
  ui.Answer(IDOK);
  // No answerer waits for the name dialog here: a full list is refused before a name is asked for.
  Click(fullPage.get(), IDC_INV_ADD);
  ASSERT_EQ(ui.Shown().size(), 3u);
  EXPECT_EQ(ui.Shown()[2].Text,
            "List is full. Please delete some elements before adding new ones.");
  EXPECT_EQ(ui.Shown()[2].Caption, "Warning");
  EXPECT_EQ(fullPage->Copy().NInvModel, MAX_INV_MODELS);
  Click(fullPage.get(), 2);
  Click(dlg.get(), 2);
}

TEST_F(SpindlePageTest, DeleteAsksAndTheEmptyListTakesOnlyTheCheckBoxesResetBringsTheBuiltIns) {
  TScriptedUi ui;
  XOptions.IsSpndACtlWriteFile = 0;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  auto page = OpenPage(*dlg);
  ui.Answer(IDNO);
  Click(page.get(), IDC_INV_DELETE);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Delete element from the list?");
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  // The exact flags matter: No is the default button, so a stray Enter deletes nothing.
  EXPECT_EQ(ui.Shown()[0].Flags, static_cast<unsigned>(MB_YESNO | MB_DEFBUTTON2));
  EXPECT_EQ(ModelLines(page.get()).size(), 7u);
  for (int i = 0; i < 7; ++i) {
    ui.Answer(IDYES);
    Click(page.get(), IDC_INV_DELETE);
  }
  EXPECT_TRUE(ModelLines(page.get()).empty());
  EXPECT_EQ(page->Copy().NInvModel, 0);
  Find<QCheckBox>(page.get(), IDC_INV_WRITE_FILE)->setChecked(true);
  // With no model left there is nothing to store the fields in, so OK does not check them. The
  // check box is taken all the same, and the model in use stays as it was.
  Type(page.get(), IDC_INV_SPEED, "nonsense");
  Click(page.get(), 1);
  EXPECT_FALSE(page->isVisible());
  EXPECT_EQ(page->Copy().IsSpndACtlWriteFile, 1);
  EXPECT_EQ(page->Copy().InvModel, XOptionsEdit.InvModel);

  auto again = OpenPage(*dlg);
  ui.Answer(IDYES);
  Click(again.get(), IDC_INV_DELETE);
  // One deletion leaves six, so this page began with seven models although the previous one was
  // closed with an empty list.
  EXPECT_EQ(ModelLines(again.get()).size(), 6u);
  ui.Answer(IDYES);
  Click(again.get(), 3);
  EXPECT_EQ(ui.Shown().back().Text, "Reset settings to defaults?");
  EXPECT_EQ(ModelLines(again.get()).size(), 7u);
  EXPECT_EQ(ModelLines(again.get())[0], "E500, Sunfar");
  EXPECT_EQ(again->Copy().CurInvModel, 0);
  EXPECT_EQ(Text(again.get(), IDC_INV_SPEED), "9600");
  Click(again.get(), 2);
  Click(dlg.get(), 2);
}

TEST_F(SpindlePageTest, AModelThatDoesNotReadShowsTheDefaultsAndIsWrittenAnewOnOk) {
  TScriptedUi ui;
  // This text does not parse, so the page falls back to its defaults, with a speed of 96000 and
  // address 1.
  XOptions.InvModels[1].Data = "1,960,\x7f\x01garbage,,,";
  XOptions.CurInvModel = 1;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  auto page = OpenPage(*dlg);
  EXPECT_EQ(Text(page.get(), IDC_INV_SPEED), "96000");
  EXPECT_EQ(Text(page.get(), IDC_INV_ADDRESS), "1");
  Type(page.get(), IDC_INV_SPEED, "9600");
  // The defaults have no start and stop commands, and OK would refuse the page without them.
  for (int id : {IDC_INV_START_CW, IDC_INV_START_CCW, IDC_INV_STOP})
    Type(page.get(), id, "0x2000,1");
  Click(page.get(), 1);
  EXPECT_FALSE(page->isVisible());
  TInvModel m;
  EXPECT_TRUE(ParseInvModelData(page->Copy().InvModels[1], m)) << page->Copy().InvModels[1].Data;
  EXPECT_EQ(m.Word(5), 960);
  EXPECT_EQ(page->Copy().InvModel, m);
  EXPECT_TRUE(ui.Shown().empty());
  Click(dlg.get(), 2);
}

TEST_F(SpindlePageTest, TheRecordReachesTheControllerAndTheConfigurationFile) {
  TScriptedUi ui;
  {
    // Both answerers are nested as the windows are: the one for the page lives inside the handler
    // of the Options dialog and is created before the button that opens the page.
    TModalAnswerer options([&](QWidget* o) {
      TWindowAnswerer page(INV_PAGE_ID, [&](QWidget* p) {
        Choose(p, IDC_INV_MODEL, 4);
        Type(p, IDC_INV_SPEED, "19200");
        Click(p, 1);
      });
      Click(o, IDC_OPT_INVERTER);
      EXPECT_TRUE(page.Done);
      EXPECT_EQ(Find<QPushButton>(o, IDC_OPT_INVERTER)->text().toStdString(),
                "Inverter (DZB300)...");
      ui.Answer(IDYES);  // the machine part changed: written
      Click(o, 1);
    });
    Frame->Menus().Action(ID_OPTIONS)->trigger();
  }
  ASSERT_EQ(SetupWrites(), 1u);
  const TSetupBytes sent = Sim.With([](TSimModel& m) { return m.SetupWrites[0]; });
  const uint8_t* rec = sent.data() + 444;
  // The explicit length of 8 makes the two zero bytes after the name part of the comparison.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec), 8), std::string("DZB300\0\0", 8));
  TInvModel want;
  TInvModelEntry entry = BuiltInInvModel(4);
  ASSERT_TRUE(ParseInvModelData(entry, want));
  // What is expected is the built-in model 4 with nothing changed but the typed speed of 19200, in
  // tenths.
  want.Word(5) = 1920;
  // Words lie low byte first, word w at bytes 2w and 2w+1: 1920 is 0x0780, so byte 10 is 0x80 and
  // byte 11 is 0x07. The loop starts at 4 because the name fills the first eight bytes.
  for (int w = 4; w <= 57; ++w) EXPECT_EQ(rec[2 * w] | (rec[2 * w + 1] << 8), want.Word(w)) << w;
  EXPECT_EQ(XOptions.CurInvModel, 4);
  EXPECT_EQ(XOptions.InvModel, want);

  const std::string path = GetDataPath("inverter_test.kwv");
  ASSERT_TRUE(WriteCfgFile(path, XOptions, 0x7fff));
  const std::string text = ReadText(path);
  EXPECT_NE(text.find("InvModelName4 = DZB300"), std::string::npos);
  EXPECT_NE(text.find("InvModelManuf4 = Fuling"), std::string::npos);
  EXPECT_NE(text.find("InvModelManualSet4 ="), std::string::npos);
  EXPECT_NE(text.find("InvModelData4 = 1,1920,2,"), std::string::npos);
  TOptions back;
  ASSERT_TRUE(ReadCfgFile(path, back));
  // Reading the file back has to give the same list, so nothing in the models' texts may be lost
  // on the way.
  EXPECT_EQ(back.InvModels, XOptions.InvModels);
}

TEST_F(SpindlePageTest, AControllerHoldingAnotherSpeedOpensThePageWithSpeedMarked) {
  TScriptedUi ui;
  TOptions machine = XOptions;
  std::string& data = machine.InvModels[0].Data;
  // The space and comma around 960 keep the search from matching the end of a longer number. The
  // text has to be present, as replace throws when given the position of a failed find.
  data.replace(data.find(" 960,"), 5, " 1920,");
  ControllerHolds(machine);
  EXPECT_EQ(DoModalMCmd(MCMD_INFO, MODAL_SHOW_ERROR, kPort, 0), 0);
  ASSERT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_SETDIF);
  // Bit 2 of the word stands for the speed, the one value changed above.
  ASSERT_EQ(gWorkThread.Results.SetDifWords[OPTDIF_INVERTER] & (1 << 2), 1 << 2);

  std::vector<std::string> opened;
  QRgb speed = 0;
  // Starts as true, so that the check at the end fails if the page did not open.
  bool address = true;
  std::optional<TModalAnswerer> options;
  TModalAnswerer page([&](QWidget* p) {
    opened.push_back(p->windowTitle().toStdString());
    speed = Find<QWidget>(p, IDC_INV_SPEED)->palette().color(QPalette::Base).rgb();
    address = Find<QWidget>(p, IDC_INV_ADDRESS)->autoFillBackground();
    options.emplace([&](QWidget* o) {
      opened.push_back(o->windowTitle().toStdString());
      Click(o, 2);
    });
    Click(p, 2);
  });
  // No keeps the program's settings, and the differing field is then painted in the yellow
  // expected below.
  ui.Answer(IDNO);
  ProcessFinishWork();
  EXPECT_EQ(opened, (std::vector<std::string>{"Frequency Inverter", "Options"}));
  EXPECT_EQ(speed, 0xFFFFFF50u);
  EXPECT_FALSE(address);
}

}  // namespace
