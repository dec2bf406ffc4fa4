// The Layer menu's commands and the name and crop dialogs in the real main window, over a
// picture opened in the engraving mode and made a layout.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "common/files/user_folders.h"
#include "common/options/options_record.h"
#include "common/ui/light_button.h"
#include "document/layers/layer_table.h"
#include "document/layers/repeat_pass.h"
#include "document/ui/crop_dlgs.h"
#include "document/ui/layer_dlg.h"
#include "document/ui/layer_name_dlg.h"
#include "document/undo/undo_record.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"
#include "support/without_file_override.h"

namespace fs = std::filesystem;

namespace {

// Size in pixels of the picture that the fixture's tests start from.
constexpr int kLayerWidth = 40, kLayerHeight = 30;

// Each test starts with the main window shown in engraving mode, plate.bmp opened from Folder and
// the layout view on. The picture is not a layout yet: a test either calls MakeJobLayout or lets
// the layout-name dialog make one. Layers, options and undo are read through the globals gLayers,
// XOptions and gUndo, so a test sees what a command did without asking the window.
class LayerCommandsWindow : public TFrameTest {
 protected:
  // A failed ASSERT in here keeps the test body from running, so the tests can rely on the layer
  // at position 0 and on the layout view.
  void SetUp() override {
    Frame.OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    Frame.SetModeMenu(MD_ENGRAVE);
    Frame.resize(900, 700);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    Folder = Home.Path + "/stones";
    fs::create_directories(Folder);
    const std::string picture = Folder + "/plate.bmp";
    ASSERT_TRUE(WritePatternPicture(picture, kLayerWidth, kLayerHeight));
    Frame.OpenStartDocument(picture);
    ASSERT_NE(gLayers->GetLyrAt(0), nullptr);
    // The layer commands act in the layout view.
    ASSERT_TRUE(Frame.SetLayoutView(true));
    // The remembered folder is set through a free function, not in the fixture, so it would
    // outlive the test if TearDown did not clear it.
    SetLastVisitedDir(Folder);
  }
  void TearDown() override { SetLastVisitedDir(""); }

  // The picture becomes the layout "job" beside it.
  void MakeJobLayout() {
    // MakeLayout answers 1 on success. A failed ASSERT leaves only this helper; the calling test
    // still goes on and is reported as failed.
    ASSERT_EQ(gLayers->MakeLayout(Folder + "/job.kwl"), 1);
    ASSERT_TRUE(gLayers->IsLayout);
  }
  // The current layer's repeat passes, added by the command.
  void AddPasses(int n) {
    // After the first pass the current layer is itself a pass, yet the next one joins the same
    // base, so PassCount of that base grows by n.
    for (int i = 0; i < n; ++i) Frame.OnCommand(ID_ADD_REPEAT_PASS);
  }
  std::string FilePath(const std::string& name) const { return Folder + "/" + name; }
  // The fixed text "old" lets a test tell a file that was written anew from one that was left
  // alone.
  static void Touch(const std::string& path) { WriteText(path, "old"); }
  // Takes the base's slot, not its position. The search starts at -1 and goes on from the slot
  // just found until it gives null: passes in slots 1 and 2 mean searches from -1, 1 and 2, and
  // the result 2.
  int PassCount(int baseSlot) const {
    int n = 0;
    for (TLayer* p = FindRepeatPass(baseSlot, -1); p; p = FindRepeatPass(baseSlot, p->Slot)) ++n;
    return n;
  }

  // As a member of the derived fixture the window is built after the base fixture's parts and
  // destroyed before them.
  CMainFrame Frame;
  std::string Folder;
};

// Dialog controls carry their number as the Qt object name. The result is null unless both the
// number and the type T match a child.
template <class T>
T* Control(QWidget* modal, int id) {
  return modal->findChild<T*>(QString::number(id));
}

// Types the text into the dialog's edit and presses its OK button.
void TypeAndOk(QWidget* modal, int editId, const std::string& text) {
  // The click runs the dialog's handler before it returns, so a caller can look at once whether
  // the dialog closed or refused the text. Any message the refusal shows needs its answer queued
  // beforehand.
  Control<QLineEdit>(modal, editId)->setText(QString::fromStdString(text));
  Control<QPushButton>(modal, 1)->click();
}

}  // namespace

TEST_F(LayerCommandsWindow, DeletingTheOnlyLayerLeavesTheBackgroundWithItsMaterial) {
  MakeJobLayout();
  // A value set by hand, so that finding it on the background later proves it was carried over
  // from the deleted layer.
  gLayers->GetLyrAt(0)->Material.F = 1234;
  XOptions.IsShowWarnDelLyr = 1;
  TScriptedUi ui;
  ui.Answer(IDNO);
  Frame.OnCommand(ID_DELETE_LAYER);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Delete current layer?");
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  EXPECT_TRUE(gLayers->HasLayers());  // No keeps the layer

  ui.Answer(IDYES);
  Frame.OnCommand(ID_DELETE_LAYER);
  // The placeholder takes up a position, so Count is 1 both before and after the deletion.
  // HasLayers is what tells a real layer from the background.
  ASSERT_EQ(gLayers->Count, 1);
  const TLayer* l = gLayers->GetLyrAt(0);
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->Flags & LF_PLACEHOLDER);
  EXPECT_EQ(l->Name, "Background");
  EXPECT_EQ(l->Material.F, 1234);
  EXPECT_FALSE(Frame.CommandUi(ID_DELETE_LAYER, Frame.CommandState()).Enabled);

  // With the warning switched off nothing is asked.
  Frame.OnCommand(ID_EDIT_UNDO);
  // Undo has to bring the real layer back first, or the deletion without a question would have
  // nothing to delete.
  ASSERT_TRUE(gLayers->HasLayers());
  XOptions.IsShowWarnDelLyr = 0;
  Frame.OnCommand(ID_DELETE_LAYER);
  EXPECT_FALSE(gLayers->HasLayers());
  // Shown collects over the whole test: the two are the questions answered No and Yes above.
  EXPECT_EQ(ui.Shown().size(), 2u);
}

TEST_F(LayerCommandsWindow, DeletingABaseWithTwoPassesAsksOnceAndOneUndoBringsAllBack) {
  MakeJobLayout();
  XOptions.IsShowWarnDelLyr = 1;
  const int base = gLayers->CurSlot;
  AddPasses(2);
  ASSERT_EQ(gLayers->Count, 3);
  ASSERT_EQ(PassCount(base), 2);
  // AddPasses leaves a pass current, so the base is made current again. SetCurLyr wants a
  // position, hence the way from the slot through GetLyrPos.
  gLayers->SetCurLyr(gLayers->GetLyrPos(base), true);

  TScriptedUi ui;
  ui.Answer(IDNO);
  Frame.OnCommand(ID_DELETE_LAYER);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text,
            "Layers for repeat passes will be deleted together with current layer");
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  // The mask leaves only the default-button bits. The second button must be the default, so that a
  // hasty Enter does not delete the group.
  EXPECT_EQ(ui.Shown()[0].Flags & MB_DEFMASK, unsigned{MB_DEFBUTTON2});
  EXPECT_EQ(gLayers->Count, 3);

  ui.Answer(IDYES);
  Frame.OnCommand(ID_DELETE_LAYER);
  EXPECT_EQ(ui.Shown().size(), 2u);  // not the switchable warning as well
  EXPECT_FALSE(gLayers->HasLayers());
  EXPECT_EQ(gUndo.OpId, 33236);
  // The base and both passes sit in one undo record, which is why a single undo is enough to get
  // Count back to 3.
  EXPECT_EQ(gUndo.Lists[UNDO_REMOVED].Count, 3);

  Frame.OnCommand(ID_EDIT_UNDO);
  ASSERT_EQ(gLayers->Count, 3);
  // The base is looked up by position and its passes by the slot it has now, so the test does not
  // depend on the old slot number being given out again.
  const TLayer* restored = gLayers->GetLyrAt(0);
  ASSERT_NE(restored, nullptr);
  EXPECT_FALSE(restored->IsRepeat());
  EXPECT_EQ(PassCount(restored->Slot), 2);
}

TEST_F(LayerCommandsWindow, ARepeatPassBeyondThirtyLayersIsRefused) {
  MakeJobLayout();
  // The picture's own layer counts too: 1 + (MAX_N_LAYERS - 1) fills the table exactly, and the
  // next pass is the first one refused.
  AddPasses(MAX_N_LAYERS - 1);
  ASSERT_EQ(gLayers->Count, MAX_N_LAYERS);
  TScriptedUi ui;
  ui.Answer(IDOK);
  Frame.OnCommand(ID_ADD_REPEAT_PASS);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Can't add new layer. Max. layers number is 30");
  EXPECT_EQ(ui.Shown()[0].Caption, "Error");
  EXPECT_EQ(gLayers->Count, MAX_N_LAYERS);
}

TEST_F(LayerCommandsWindow, LockOnARepeatPassLocksItsWholeGroup) {
  MakeJobLayout();
  const int base = gLayers->CurSlot;
  AddPasses(2);
  ASSERT_EQ(PassCount(base), 2);
  const int first = FindRepeatPass(base, -1)->Slot;
  // The mask has one bit for each slot. With the base in slot 0 and passes in 1 and 2 it would be
  // 1 + 2 + 4 = 7.
  const uint32_t group =
      (1u << base) | (1u << first) | (1u << FindRepeatPass(base, first)->Slot);
  // The command must start from a pass here; starting from the base would not show that the lock
  // reaches back to it.
  ASSERT_TRUE(gLayers->GetLyrAt(-1)->IsRepeat());
  Frame.OnCommand(ID_LOCK_LAYER);
  EXPECT_EQ(gLayers->LockedMask, group);
  EXPECT_EQ(Frame.CommandUi(ID_LOCK_LAYER, Frame.CommandState()).Check, 1);
  // The same command on a locked group frees all its layers, not just the current one.
  Frame.OnCommand(ID_LOCK_LAYER);
  EXPECT_EQ(gLayers->LockedMask, 0u);
}

TEST_F(LayerCommandsWindow, TheLayerNameDialogRefusesBadNamesAndStaysOpen) {
  MakeJobLayout();
  const std::string own = gLayers->GetLyrAt(0)->Name;
  AnswerModalsInTest();
  TScriptedUi ui;
  // One answer for each refused name; the last name is accepted without a message.
  for (int i = 0; i < 4; ++i) ui.Answer(IDOK);
  // Exactly the longest name allowed. One more "n" makes 81 characters and is refused.
  const std::string longest(80, 'n');
  std::vector<bool> openAfter;
  {
    // All five attempts happen in one run of the dialog, which works only while each refusal
    // leaves it open.
    TModalAnswerer answer([&](QWidget* modal) {
      EXPECT_EQ(modal->windowTitle(), "Layer name");
      // isVisibleTo asks whether the box is hidden within the dialog, whatever the state of the
      // dialog on the screen.
      EXPECT_FALSE(Control<QCheckBox>(modal, CLayerNameDlg::IDC_CROP_BLACK)->isVisibleTo(modal));
      EXPECT_EQ(Control<QLineEdit>(modal, CLayerNameDlg::IDC_NAME)->text().toStdString(), own);
      // The order matters: the messages are compared as a list below, with too long first, then
      // empty, then the underscore.
      for (const std::string& bad : {longest + "n", std::string(), std::string("a_b")}) {
        TypeAndOk(modal, CLayerNameDlg::IDC_NAME, bad);
        openAfter.push_back(modal->isVisible());
      }
      // The layer's own name in capitals is refused as taken, so names are compared without regard
      // to case and the layer being renamed is not left out.
      std::string upper = own;
      // The cast keeps toupper defined for characters above 127, which may be negative as plain
      // char.
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      TypeAndOk(modal, CLayerNameDlg::IDC_NAME, upper);
      openAfter.push_back(modal->isVisible());
      // This one closes the dialog. It is not recorded, so openAfter holds four entries.
      TypeAndOk(modal, CLayerNameDlg::IDC_NAME, longest);
    });
    Frame.OnCommand(ID_RENAME_LAYER);
  }
  EXPECT_EQ(openAfter, std::vector<bool>(4, true));
  std::vector<std::string> texts;
  for (const TScriptedUi::TShown& s : ui.Shown()) texts.push_back(s.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "Maximum string length should not exceed 80 characters",
                       "String is empty. Please enter the name.",
                       "Only alpha and numeric symbols available for layer name",
                       "Layer with the same name is already exists"}));
  // The 80 characters pass: the layer and its file take the name.
  const TLayer* l = gLayers->GetLyrAt(0);
  EXPECT_EQ(l->Name, longest);
  EXPECT_EQ(l->SrcPath, FilePath("job__" + longest + ".bmp"));
  EXPECT_TRUE(fs::exists(l->SrcPath));
}

TEST_F(LayerCommandsWindow, RenamingABaseRenamesItsPassesAndCancelChangesNothing) {
  MakeJobLayout();
  const int base = gLayers->CurSlot;
  AddPasses(1);
  AnswerModalsInTest();
  {
    // Button 2 is Cancel.
    TModalAnswerer answer([](QWidget* modal) { Control<QPushButton>(modal, 2)->click(); });
    Frame.OnCommand(ID_RENAME_LAYER);
  }
  const std::string before = gLayers->GetLyr(base).Name;
  {
    TModalAnswerer answer(
        [](QWidget* modal) { TypeAndOk(modal, CLayerNameDlg::IDC_NAME, "Granite top"); });
    Frame.OnCommand(ID_RENAME_LAYER);  // the current layer is the pass: its base is renamed
  }
  EXPECT_NE(before, "Granite top");
  EXPECT_EQ(gLayers->GetLyr(base).Name, "Granite top");
  // A pass has the same name and the same picture file as its base, so a rename has to reach both
  // fields in each layer of the group.
  const TLayer* pass = FindRepeatPass(base, -1);
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ(pass->Name, "Granite top");
  EXPECT_EQ(pass->SrcPath, FilePath("job__Granite top.bmp"));
}

TEST_F(LayerCommandsWindow, DuplicateAddsACopyUnderTheNewNameAfterItsSource) {
  MakeJobLayout();
  gLayers->GetLyrAt(0)->Material.F = 2222;
  AnswerModalsInTest();
  {
    TModalAnswerer answer(
        [](QWidget* modal) { TypeAndOk(modal, CLayerNameDlg::IDC_NAME, "copy 1"); });
    Frame.OnCommand(ID_DUPLICATE_LAYER);
  }
  ASSERT_EQ(gLayers->Count, 2);
  // Position 1 is right behind the source at 0. The copy gets a picture file of its own but keeps
  // the source's material.
  const TLayer* copy = gLayers->GetLyrAt(1);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name, "copy 1");
  EXPECT_EQ(copy->SrcPath, FilePath("job__copy 1.bmp"));
  EXPECT_TRUE(fs::exists(copy->SrcPath));
  EXPECT_EQ(copy->Material.F, 2222);
}

TEST_F(LayerCommandsWindow, ShowLayersOverlapTogglesTheOptionItsCheckAndThePanelsButton) {
  XOptions.IsShowLyrOverlap = 0;
  Frame.OnCommand(ID_PANEL_LAYER);
  auto* panel = dynamic_cast<CLayerDlg*>(Frame.Panels().Panel(PANEL_LAYERS));
  ASSERT_NE(panel, nullptr);
  // Cleared first, so that the bits found below can only come from the click.
  gLayers->PreviewChangedMask = 0;
  // A click on the button has to change the option, the menu's check and the button together; the
  // command further down must do the same in the other direction.
  QTest::mouseClick(panel->Button(IDC_LYR_OVERLAY), Qt::LeftButton);
  EXPECT_EQ(XOptions.IsShowLyrOverlap, 1);
  EXPECT_EQ(Frame.CommandUi(ID_SHOW_LAYERS_OVERLAP, Frame.CommandState()).Check, 1);
  EXPECT_TRUE(panel->Button(IDC_LYR_OVERLAY)->IsToggled());
  EXPECT_EQ(gLayers->PreviewChangedMask, ALL_LAYERS_MASK);
  Frame.OnCommand(ID_SHOW_LAYERS_OVERLAP);
  EXPECT_EQ(XOptions.IsShowLyrOverlap, 0);
  EXPECT_FALSE(panel->Button(IDC_LYR_OVERLAY)->IsToggled());
}

TEST_F(LayerCommandsWindow, TheLayersPanelButtonsRunTheCommands) {
  MakeJobLayout();
  Frame.OnCommand(ID_PANEL_LAYER);
  auto* panel = dynamic_cast<CLayerDlg*>(Frame.Panels().Panel(PANEL_LAYERS));
  ASSERT_NE(panel, nullptr);
  XOptions.IsShowWarnDelLyr = 0;
  // The new pass becomes the current layer, so the Delete click that follows takes the pass (2 to
  // 1) and leaves the base.
  QTest::mouseClick(panel->Button(IDC_LYR_REPEAT), Qt::LeftButton);
  EXPECT_EQ(gLayers->Count, 2);
  QTest::mouseClick(panel->Button(IDC_LYR_DELETE), Qt::LeftButton);
  EXPECT_EQ(gLayers->Count, 1);
  EXPECT_TRUE(gLayers->HasLayers());
}

// ---- Adding a layer to a single picture: the layout-name dialog ----

TEST_F(LayerCommandsWindow, AddLayerMakesALayoutNamedInTheDialogFirst) {
  AnswerModalsInTest();
  TScriptedUi ui;
  // This question comes after the layout has been made, so No still leaves a layout, holding just
  // the opened picture.
  ui.Answer(IDNO);  // no image added now
  {
    TModalAnswerer answer([](QWidget* modal) {
      EXPECT_EQ(modal->windowTitle(), "Create layout");
      // 1877 is the number of the dialog's name edit. The blanks around the name are dropped,
      // giving Garden.kwl; the layer-name dialog, by contrast, keeps them.
      TypeAndOk(modal, 1877, "  Garden ");
    });
    Frame.OnCommand(ID_ADD_LAYER);
  }
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Layout is created. Press \"Yes\" to add image to layout.");
  EXPECT_TRUE(gLayers->IsLayout);
  EXPECT_EQ(gLayers->LayoutPath, FilePath("Garden.kwl"));
  EXPECT_TRUE(fs::exists(FilePath("Garden.kwl")));
  EXPECT_EQ(gLayers->Count, 1);
}

TEST_F(LayerCommandsWindow, AnEarlierLayoutsFilesGoOnlyOnceTheNewOneIsWritten) {
  // The first three belong to a layout called "Garden". The last differs in the case of its first
  // letter and must count as another layout's file.
  for (const char* name : {"Garden.kwl", "Garden.eps", "Garden__Old.bmp", "garden__x.bmp"})
    Touch(FilePath(name));
  AnswerModalsInTest();
  TScriptedUi ui;
  ui.Answer(IDCANCEL);  // the replacement question: the dialog stays
  ui.Answer(IDOK);      // asked again: replace them
  ui.Answer(IDNO);      // no image added now
  std::vector<bool> present;
  {
    // The first OK is answered with Cancel and the second with OK. Both entries are taken inside
    // the callback, before the command goes on, so the second shows that even an accepted
    // replacement has deleted nothing yet.
    TModalAnswerer answer([&](QWidget* modal) {
      TypeAndOk(modal, 1877, "Garden");
      EXPECT_TRUE(modal->isVisible());
      present.push_back(fs::exists(FilePath("Garden.eps")) && fs::exists(FilePath("Garden__Old.bmp")));
      TypeAndOk(modal, 1877, "Garden");
      present.push_back(fs::exists(FilePath("Garden.eps")) && fs::exists(FilePath("Garden__Old.bmp")));
    });
    Frame.OnCommand(ID_ADD_LAYER);
  }
  EXPECT_EQ(present, (std::vector<bool>{true, true}));  // nothing goes while the dialog runs
  // Guards the index below and makes sure that both replacement questions were asked.
  ASSERT_GE(ui.Shown().size(), 2u);
  const std::string question = ui.Shown()[0].Text;
  for (const char* name : {"Garden.kwl", "Garden.eps", "Garden__Old.bmp"})
    EXPECT_NE(question.find(FilePath(name)), std::string::npos) << question;
  EXPECT_EQ(question.find("garden__x.bmp"), std::string::npos);
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  // The new layout was written; what the old one left is gone, another layout's file stays.
  EXPECT_EQ(gLayers->LayoutPath, FilePath("Garden.kwl"));
  EXPECT_NE(ReadText(FilePath("Garden.kwl")), "old");
  EXPECT_FALSE(fs::exists(FilePath("Garden.eps")));
  EXPECT_FALSE(fs::exists(FilePath("Garden__Old.bmp")));
  EXPECT_TRUE(fs::exists(FilePath("garden__x.bmp")));
  // Clearing away the old layout must not take the files the new one has just written.
  EXPECT_TRUE(fs::exists(gLayers->GetLyrAt(0)->SrcPath));
}

TEST_F(LayerCommandsWindow, AFilePickedThroughFileGivesALayoutBesideIt) {
  const std::string old = Home.Path + "/old";
  fs::create_directories(old);
  // The picked file has the layout's base name but another extension. It only supplies folder and
  // name: the layout becomes Plan.kwl and Plan.txt stays.
  Touch(old + "/Plan.txt");
  Touch(old + "/Plan__a.bmp");
  AnswerModalsInTest();
  TScriptedUi ui;
  ui.ChooseFile(old + "/Plan.txt");
  ui.Answer(IDOK);  // the files of "Plan" are listed although the file dialog asked already
  ui.Answer(IDNO);
  {
    // Button 3 opens the file dialog. The picked file finishes the name dialog by itself, with no
    // press of OK.
    TModalAnswerer answer([](QWidget* modal) { Control<QPushButton>(modal, 3)->click(); });
    Frame.OnCommand(ID_ADD_LAYER);
  }
  ASSERT_EQ(ui.FileDialogs().size(), 1u);
  EXPECT_EQ(ui.FileDialogs()[0].DefaultExt, "kwl");
  ASSERT_GE(ui.Shown().size(), 1u);
  EXPECT_NE(ui.Shown()[0].Text.find(old + "/Plan__a.bmp"), std::string::npos);
  // The layout goes into the picked file's folder, not into the one the picture was opened from.
  EXPECT_EQ(gLayers->LayoutPath, old + "/Plan.kwl");
  EXPECT_TRUE(fs::exists(old + "/Plan.kwl"));
  EXPECT_TRUE(fs::exists(old + "/Plan.txt"));
  EXPECT_FALSE(fs::exists(old + "/Plan__a.bmp"));
}

TEST_F(LayerCommandsWindow, CancellingTheLayoutNameMakesNoLayoutAndDeletesNothing) {
  Touch(FilePath("Garden.eps"));
  AnswerModalsInTest();
  {
    TModalAnswerer answer([](QWidget* modal) { Control<QPushButton>(modal, 2)->click(); });
    Frame.OnCommand(ID_ADD_LAYER);
  }
  EXPECT_FALSE(gLayers->IsLayout);
  EXPECT_TRUE(fs::exists(FilePath("Garden.eps")));
}

// ---- The crop dialogs ----

TEST_F(LayerCommandsWindow, TheWorkpieceEdgeTakesMillimetresUpToThirty) {
  AnswerModalsInTest();
  // The stored value is in thousandths of a millimetre, and the results fit rounding first and
  // checking 0 to 30000 afterwards: "30.0004" gives 30000.4, so 30000 and accepted; "30.0005"
  // gives 30001 and is refused; "-0.0004" becomes 0.
  struct TCase {
    const char* Text;
    int Stored;  // -1: refused with 838, the dialog stays
  } cases[] = {{"2.45", 2450}, {"30.0004", 30000}, {"-0.0004", 0},
               {"30.0005", -1}, {"-0.1", -1},     {"x", -1}};
  for (const TCase& c : cases) {
    // Set anew for each case: the dialog must open with it as "1.5", and a refused text must leave
    // it at 1500.
    XOptions.ImgCropWpEdgeMkm = 1500;
    TScriptedUi ui;
    if (c.Stored < 0) ui.Answer(IDOK);
    bool stayed = false;
    int result = 0;
    {
      TModalAnswerer answer([&](QWidget* modal) {
        EXPECT_EQ(Control<QLineEdit>(modal, CDlgCropWP::IDC_EDGE)->text(), "1.5");
        TypeAndOk(modal, CDlgCropWP::IDC_EDGE, c.Text);
        stayed = modal->isVisible();
        // A refused text leaves the dialog open, so it is cancelled to let RunCropWPDlg return.
        // That is why refused cases end with 2 and accepted ones with 1.
        if (stayed) Control<QPushButton>(modal, 2)->click();
      });
      result = RunCropWPDlg();
    }
    EXPECT_EQ(stayed, c.Stored < 0) << c.Text;
    EXPECT_EQ(result, c.Stored < 0 ? 2 : 1) << c.Text;
    EXPECT_EQ(XOptions.ImgCropWpEdgeMkm, c.Stored < 0 ? 1500 : c.Stored) << c.Text;
    if (c.Stored < 0) {
      ASSERT_EQ(ui.Shown().size(), 1u) << c.Text;
      EXPECT_EQ(ui.Shown()[0].Text, "Wrong value, please correct");
      EXPECT_EQ(ui.Shown()[0].Caption, "Error");
    }
  }
}

TEST_F(LayerCommandsWindow, TheCropChoiceAnswersWithItsButtons) {
  AnswerModalsInTest();
  // The numbers of Yes, No and Cancel in Windows message boxes; the dialog returns the number of
  // the button pressed.
  for (const int button : {6, 7, 2}) {
    TModalAnswerer answer([button](QWidget* modal) { Control<QPushButton>(modal, button)->click(); });
    EXPECT_EQ(RunCropSelLyrsDlg(), button);
  }
}

// ---- The Layers panel's own ways to the commands ----

TEST_F(LayerCommandsWindow, AltClickOnTheLockLabelLocksTheClickedLayersGroup) {
  MakeJobLayout();
  const int base = gLayers->CurSlot;
  AddPasses(1);
  ASSERT_EQ(PassCount(base), 1);
  Frame.OnCommand(ID_PANEL_LAYER);
  auto* panel = dynamic_cast<CLayerDlg*>(Frame.Panels().Panel(PANEL_LAYERS));
  ASSERT_NE(panel, nullptr);
  // A fixed size and a round of events let the panel lay itself out before its geometry is read.
  panel->resize(360, 320);
  QApplication::processEvents();
  const TLyrPanelGeom& g = panel->Geom();
  const int pos = gLayers->GetLyrPos(base);
  // The middle of the lock label in the base's row. Rows go by position and are shifted by the
  // scroll, while the lock mask checked below goes by slot.
  const QPoint lock(g.List.left + g.LockX + g.LabelW / 2,
                    g.List.top + g.RowTop(pos, gLayers->Count, gLayers->PanelScroll) + g.LabelY +
                        g.LabelH / 2);
  // The base is clicked while the pass is current, and both must be locked.
  QTest::mouseClick(panel, Qt::LeftButton, Qt::AltModifier, lock);
  const uint32_t group = (1u << base) | (1u << FindRepeatPass(base, -1)->Slot);
  EXPECT_EQ(gLayers->LockedMask, group);
  QTest::mouseClick(panel, Qt::LeftButton, Qt::AltModifier, lock);
  EXPECT_EQ(gLayers->LockedMask, 0u);
}

TEST_F(LayerCommandsWindow, TheLayerMenusRenameNamesTheClickedLayer) {
  MakeJobLayout();
  Frame.OnCommand(ID_PANEL_LAYER);
  auto* panel = dynamic_cast<CLayerDlg*>(Frame.Panels().Panel(PANEL_LAYERS));
  ASSERT_NE(panel, nullptr);
  constexpr int kRenameItem = 976;
  // The menu is only built and looked at, never popped up, since a popup would wait for input; the
  // item is then run directly by its number.
  std::unique_ptr<QMenu> menu = panel->MakeMenu(LYR_MENU_LAYER, 0);
  bool offered = false;
  // If no action carries the number, offered stays false and the check below fails.
  for (QAction* a : menu->actions())
    if (a->data().toInt() == kRenameItem) offered = a->isEnabled() && a->text() == "Rename layer";
  EXPECT_TRUE(offered);
  AnswerModalsInTest();
  {
    TModalAnswerer answer(
        [](QWidget* modal) { TypeAndOk(modal, CLayerNameDlg::IDC_NAME, "Marble"); });
    panel->RunMenuItem(LYR_MENU_LAYER, 0, kRenameItem);
  }
  EXPECT_EQ(gLayers->GetLyrAt(0)->Name, "Marble");
}

// ---- The layer-name dialog's "Crop black background" box ----

TEST_F(LayerCommandsWindow, TheCropBoxShowsAndKeepsTheCallersFlagOnlyOnOk) {
  AnswerModalsInTest();
  // Cancel is tried first, then OK, each with a fresh flag and name.
  for (const bool ok : {false, true}) {
    int32_t flag = 1;
    std::string name = "pasted";
    {
      TModalAnswerer answer([ok](QWidget* modal) {
        auto* box = Control<QCheckBox>(modal, CLayerNameDlg::IDC_CROP_BLACK);
        EXPECT_TRUE(box->isVisibleTo(modal));
        EXPECT_TRUE(box->isChecked());
        // Changed before either button is pressed, so Cancel has a changed box to throw away.
        box->setChecked(false);
        if (ok)
          TypeAndOk(modal, CLayerNameDlg::IDC_NAME, " spaced name ");
        else
          Control<QPushButton>(modal, 2)->click();
      });
      EXPECT_EQ(RunLayerNameDlg(name, &flag), ok ? 1 : 2);
    }
    EXPECT_EQ(flag, ok ? 0 : 1);
    EXPECT_EQ(name, ok ? " spaced name " : "pasted");  // taken as typed, blanks and all
  }
}

// ---- Adding a layer, and its undo ----

TEST_F(LayerCommandsWindow, AnAddedLayerIsOneUndoStep) {
  MakeJobLayout();
  const std::string second = Home.Path + "/granite.bmp";
  // The picture lies outside the layout's folder, so the path checked below shows that it was
  // copied in under the layout's name.
  ASSERT_TRUE(WritePatternPicture(second, 20, 10));
  TScriptedUi ui;
  // Only a file is asked for: the picture is a layout already, and the name "granite" is free, so
  // neither name dialog opens.
  ui.ChooseFile(second);
  Frame.OnCommand(ID_ADD_LAYER);
  ASSERT_EQ(gLayers->Count, 2);
  const TLayer* added = gLayers->GetLyrAt(1);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Name, "granite");
  EXPECT_EQ(added->SrcPath, FilePath("job__granite.bmp"));
  EXPECT_EQ(gUndo.OpId, 33233);
  Frame.OnCommand(ID_EDIT_UNDO);
  EXPECT_EQ(gLayers->Count, 1);
  Frame.OnCommand(ID_EDIT_REDO);
  EXPECT_EQ(gLayers->Count, 2);
}

TEST_F(LayerCommandsWindow, SaveLayoutOfAPictureAsksTheLayoutNameFirst) {
  AnswerModalsInTest();
  {
    TModalAnswerer answer([](QWidget* modal) {
      EXPECT_EQ(modal->windowTitle(), "Create layout");
      Control<QPushButton>(modal, 2)->click();
    });
    Frame.OnCommand(ID_SAVE_LAYOUT);
  }
  EXPECT_FALSE(gLayers->IsLayout);
  {
    TModalAnswerer answer([](QWidget* modal) { TypeAndOk(modal, 1877, "Slab"); });
    Frame.OnCommand(ID_SAVE_LAYOUT);
  }
  EXPECT_EQ(gLayers->LayoutPath, FilePath("Slab.kwl"));
  // The picture gets a copy beside the layout, named from the layout, two underscores and the
  // layer: Slab__plate.bmp.
  EXPECT_TRUE(fs::exists(FilePath("Slab__plate.bmp")));
}

// A layout that cannot be written says which file and why and stays as it was.
TEST_F(LayerCommandsWindow, ALayoutThatCannotBeWrittenSaysWhichFileAndWhy) {
  MakeJobLayout();
  const std::string layout = FilePath("job.kwl");
  Touch(layout);
  // Read-only for everyone, the owner included.
  ASSERT_EQ(::chmod(layout.c_str(), 0444), 0);
  TScriptedUi ui;
  ui.Answer(IDOK);
  // Permission bits do not stop a process that may override them, as root may, so the save has to
  // run without that right to fail at all.
  ASSERT_TRUE(RunWithoutFileOverride([this] { Frame.OnCommand(ID_SAVE_LAYOUT); }));
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Error writing layout file\n\nThe file \"" + layout +
                                    "\" cannot be written: Permission denied.");
  EXPECT_EQ(ReadText(layout), "old");
}

TEST_F(LayerCommandsWindow, AnAddedPictureWhoseNameIsTakenIsNamedInTheDialog) {
  MakeJobLayout();
  // Another folder but the same file name, so the layer name taken from it clashes with the opened
  // picture's.
  const std::string again = Home.Path + "/plate.bmp";
  ASSERT_TRUE(WritePatternPicture(again, 20, 10));
  AnswerModalsInTest();
  TScriptedUi ui;
  ui.ChooseFile(again);
  {
    // The dialog opens only because of the clash and offers the taken name for editing.
    TModalAnswerer answer([](QWidget* modal) {
      EXPECT_EQ(Control<QLineEdit>(modal, CLayerNameDlg::IDC_NAME)->text(), "plate");
      TypeAndOk(modal, CLayerNameDlg::IDC_NAME, "plate 2");
    });
    Frame.OnCommand(ID_ADD_LAYER);
  }
  ASSERT_EQ(gLayers->Count, 2);
  EXPECT_EQ(gLayers->GetLyrAt(1)->Name, "plate 2");
  EXPECT_EQ(gLayers->GetLyrAt(1)->SrcPath, FilePath("job__plate 2.bmp"));
}
