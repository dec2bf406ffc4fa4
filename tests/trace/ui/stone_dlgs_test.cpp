// The "Stone safe margins" and "Workpiece parameters" dialogs driven by their control numbers:
// values refused with the focus on their edit, the totals beside the side margins, a contour's
// proportion kept, the kind list and its file dialog, and the preview.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "common/ui/lst_edit.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "support/ui/modal_answerer.h"
#include "trace/ui/stone_safe_dlg.h"
#include "trace/ui/stone_shape_dlg.h"
#include "trace/workpiece/contour_save.h"
#include "trace/workpiece/contour_text.h"
#include "trace/workpiece/derived_contour.h"
#include "trace/workpiece/stone_params_edit.h"

namespace {

namespace fs = std::filesystem;

// A missing control is recorded as a failure, yet null is still returned: a gtest ASSERT cannot be
// used in a function that returns a value. Callers use the pointer unchecked.
template <class T>
T* SdControl(QWidget* dlg, int id) {
  auto* w = dlg->findChild<T*>(QString::number(id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

QString SdText(QWidget* dlg, int id) {
  if (auto* label = dlg->findChild<QLabel*>(QString::number(id))) return label->text();
  if (auto* edit = dlg->findChild<QLineEdit*>(QString::number(id))) return edit->text();
  return "<none>";
}

// setText replaces the whole text without moving the focus. Qt sends textChanged for it but not
// textEdited, so it is not quite the same as typing.
void SdType(QWidget* dlg, int id, const char* text) {
  SdControl<QLineEdit>(dlg, id)->setText(text);
}

// A closed rectangle, the first point repeated at the end. Contour points count 1000 to the
// millimetre, while the sizes and margins in the options count 16000.
std::vector<Txy> SdRect(int32_t wMm, int32_t hMm) {
  const int32_t w = wMm * 1000, h = hMm * 1000;
  return {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
}

class StoneDlgsWindow : public ::testing::Test {
 protected:
  // The margins are in 1/16000 mm, so they read 0.5, 1.0, 1.5 and 12.0 mm; the ramp is in
  // micrometres and reads 2.0 mm.
  void SetUp() override {
    XOptions.IsInches = 0;
    XOptions.IsLaserEngrave = 0;
    XOptions.AccRampMkm = 2000;
    XOptions.StoneSafeLeft = 8000;
    XOptions.StoneSafeTop = 16000;
    XOptions.StoneSafeRight = 24000;
    XOptions.StoneSafeBottom = 192000;
  }
  // A window shown so that focus moves as the user moves it.
  static void Show(QWidget* dlg) {
    dlg->show();
    dlg->activateWindow();
    // Without an active window the application has no focus widget and the focus checks would
    // fail. A failure here leaves only this helper; the test itself goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
  }
  std::string ContourFile(const std::string& name, int32_t wMm, int32_t hMm) {
    const std::string path = Home.File(name);
    EXPECT_TRUE(WriteStoneContour(path, SdRect(wMm, hMm), false,
                                  MakeContourBox(SdRect(wMm, hMm), false)));
    return path;
  }
  TOptionsGuard Options;
  TTempHome Home;
  TScriptedUi Ui;
};

TEST_F(StoneDlgsWindow, MarginsShowTheRampBesideTheSidesAndOkStoresTheCopy) {
  CDlgStoneSafe dlg(nullptr);
  EXPECT_EQ(dlg.objectName(), "434");
  EXPECT_EQ(dlg.windowTitle(), "Stone safe margins, mm");
  EXPECT_EQ(SdText(&dlg, SAFE_TOP_EDIT), "1.0");
  EXPECT_EQ(SdText(&dlg, SAFE_LEFT_EDIT), "0.5");
  EXPECT_EQ(SdText(&dlg, SAFE_RIGHT_EDIT), "1.5");
  EXPECT_EQ(SdText(&dlg, SAFE_BOTTOM_EDIT), "12.0");
  EXPECT_EQ(SdText(&dlg, SAFE_ACCEL_LABEL), "+ accel. 2.0");
  EXPECT_EQ(SdText(&dlg, SAFE_DECEL_LABEL), "+ decel. 2.0");
  // The ramp is added to the side margins only: 0.5 + 2.0 and 1.5 + 2.0.
  EXPECT_EQ(SdText(&dlg, SAFE_LEFT_TOTAL), "= 2.5");
  EXPECT_EQ(SdText(&dlg, SAFE_RIGHT_TOTAL), "= 3.5");
  SdType(&dlg, SAFE_LEFT_EDIT, "60");
  // 60 mm is beyond the 50 mm limit, so no total can be given; a valid value brings it back as 3 +
  // 2.0.
  EXPECT_EQ(SdText(&dlg, SAFE_LEFT_TOTAL), "= ???");
  SdType(&dlg, SAFE_LEFT_EDIT, "3");
  EXPECT_EQ(SdText(&dlg, SAFE_LEFT_TOTAL), "= 5.0");
  SdType(&dlg, SAFE_BOTTOM_EDIT, "20");
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_TRUE(Ui.Shown().empty());
  // 3 mm and 20 mm times 16000.
  EXPECT_EQ(dlg.Options().StoneSafeLeft, 48000);
  EXPECT_EQ(dlg.Options().StoneSafeBottom, 320000);
  // Nothing is stored before the caller takes the copy.
  EXPECT_EQ(XOptions.StoneSafeLeft, 8000);
}

TEST_F(StoneDlgsWindow, AMarginOutOfRangeIsRefusedWithTheFocusOnTheFirstBadEdit) {
  struct TCase {
    int Edit;
    const char* Text;
  };
  // Checked top, bottom, left, right: the first bad one in that order gets the focus.
  const TCase cases[] = {{SAFE_TOP_EDIT, "51"},
                         {SAFE_BOTTOM_EDIT, "-1"},
                         {SAFE_LEFT_EDIT, "x"},
                         {SAFE_RIGHT_EDIT, ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Edit);
    // A script for each case, so that the count of boxes starts from zero.
    TScriptedUi ui;
    CDlgStoneSafe dlg(nullptr);
    Show(&dlg);
    SdType(&dlg, c.Edit, c.Text);
    // A second bad value in the edit that is checked last: the focus must still go to the earlier
    // one. The right edit is tested on its own.
    if (c.Edit != SAFE_RIGHT_EDIT) SdType(&dlg, SAFE_RIGHT_EDIT, "99");
    ui.Answer(IDOK);
    dlg.accept();
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown().back().Text, "Wrong value, please correct");
    EXPECT_EQ(ui.Shown().back().Caption, "Error");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), SdControl<QWidget>(&dlg, c.Edit));
  }
}

TEST_F(StoneDlgsWindow, ResetAnsweredYesShowsTheDefaultsInTheUnit) {
  XOptions.IsInches = 1;
  CDlgStoneSafe dlg(nullptr);
  EXPECT_EQ(dlg.windowTitle(), "Stone safe margins, inch");
  auto* reset = SdControl<QAbstractButton>(&dlg, SAFE_RESET);
  Ui.Answer(IDNO);
  reset->click();
  // After No the old margin still shows: 24000 is 1.5 mm or 0.059 inch, rounded to 0.1.
  EXPECT_EQ(SdText(&dlg, SAFE_RIGHT_EDIT), "0.1");
  SdType(&dlg, SAFE_BOTTOM_EDIT, "1.9");
  Ui.Answer(IDYES);
  reset->click();
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[1].Text, "Reset settings to defaults?");
  // The second button is the default one, so pressing Enter at once does not choose the first.
  EXPECT_EQ(Ui.Shown()[1].Flags & MB_DEFMASK, MB_DEFBUTTON2);
  EXPECT_EQ(SdText(&dlg, SAFE_LEFT_EDIT), "0.0");
  EXPECT_EQ(SdText(&dlg, SAFE_BOTTOM_EDIT), "0.5");
  // The top of the inch range is 50 mm.
  SdType(&dlg, SAFE_TOP_EDIT, "1.97");
  // 1.97 inch is 50.04 mm, just over the limit, so this box is the third. 1.9 inch is 48.26 mm,
  // which passes and is stored as 48.26 * 16000 = 772160.
  Ui.Answer(IDOK);
  dlg.accept();
  EXPECT_EQ(Ui.Shown().size(), 3u);
  SdType(&dlg, SAFE_TOP_EDIT, "1.9");
  dlg.accept();
  // OK reads what is shown: a tenth of an inch is all the edits hold.
  EXPECT_EQ(dlg.Options().StoneSafeTop, 772160);
  EXPECT_EQ(dlg.Options().StoneSafeLeft, 0);
  // The shown 0.5 inch is 12.7 mm, times 16000.
  EXPECT_EQ(dlg.Options().StoneSafeBottom, 203200);
}

TEST_F(StoneDlgsWindow, AContourTypedWiderKeepsItsProportionAndOkRescalesItIntoItsOwnFile) {
  const std::string path = ContourFile("plate.eps", 200, 100);
  const std::string users = ReadText(path);
  for (bool enter : {false, true}) {
    SCOPED_TRACE(enter ? "Enter in the width edit" : "leaving the width edit first");
    // Removed in each round, so the later check that it exists cannot pass on the file of the
    // round before.
    fs::remove(StoneContourWorkFile());
    TStoneInfo info;
    info.Shape = STONE_CONTOUR;
    info.ContourPath = path;
    // The dialog works on this object in place, so the object must outlive it, and the results are
    // read from e and not from the dialog.
    TStoneParamsEdit e = StartStoneParamsEdit(info, {});
    RebuildStoneParams(e);
    CDlgStoneShape dlg(nullptr, e);
    Show(&dlg);
    EXPECT_EQ(dlg.windowTitle(), "Workpiece parameters, mm");
    EXPECT_EQ(SdControl<QComboBox>(&dlg, SHAPE_KIND_LIST)->currentIndex(), STONE_CONTOUR);
    EXPECT_EQ(SdText(&dlg, SHAPE_FILE_TEXT).left(1), " ");
    EXPECT_EQ(SdText(&dlg, SHAPE_WIDTH_EDIT), "200.0");
    EXPECT_EQ(SdText(&dlg, SHAPE_HEIGHT_EDIT), "100.0");
    auto* width = SdControl<CLstEdit>(&dlg, SHAPE_WIDTH_EDIT);
    width->setFocus();
    ASSERT_TRUE(width->hasFocus());
    width->setText("300");
    if (enter) {
      // Enter has to take over the typed width and accept in one step, without the edit losing the
      // focus first.
      QTest::keyClick(width, Qt::Key_Return);
    } else {
      SdControl<QWidget>(&dlg, SHAPE_HEIGHT_EDIT)->setFocus();
      // Leaving the edit applies the proportion: 100 * 300 / 200 = 150.
      EXPECT_EQ(SdText(&dlg, SHAPE_HEIGHT_EDIT), "150.0");
      dlg.accept();
    }
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(Ui.Shown().empty());
    EXPECT_EQ(e.Info.Width, 300 * 16000);
    EXPECT_EQ(e.Info.Height, 150 * 16000);
    EXPECT_EQ(e.Info.ContourPath, StoneContourWorkFile());
    EXPECT_TRUE(fs::exists(StoneContourWorkFile()));
    // The rescaled contour went to the work file; the user's own file keeps its contents.
    EXPECT_EQ(ReadText(path), users);
  }
}

TEST_F(StoneDlgsWindow, ASizeOutOfRangeIsRefusedOnOkWithTheFocusOnItsEdit) {
  TStoneParamsEdit e = StartStoneParamsEdit(TStoneInfo(), {});
  RebuildStoneParams(e);
  CDlgStoneShape dlg(nullptr, e);
  Show(&dlg);
  // The focus starts elsewhere, so finding it on the height edit proves that the refusal moved it.
  SdControl<QWidget>(&dlg, SHAPE_KIND_LIST)->setFocus();
  SdType(&dlg, SHAPE_HEIGHT_EDIT, "2600");
  Ui.Answer(IDOK);
  dlg.accept();
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Wrong value, please correct");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), SdControl<QWidget>(&dlg, SHAPE_HEIGHT_EDIT));
  // The refused 2600 does not reach the edited parameters.
  EXPECT_EQ(e.Info.Height, TStoneInfo().Height);
}

TEST_F(StoneDlgsWindow, TheKindListSetsTheZeroPointAndACancelledFileKeepsTheKind) {
  TStoneInfo info;
  info.ZeroKind = ZP_RB;
  TStoneParamsEdit e = StartStoneParamsEdit(info, {});
  RebuildStoneParams(e);
  // Set again after the rebuild, so that the change to ZP_CT below surely comes from choosing the
  // ellipse.
  e.Info.ZeroKind = ZP_RB;
  CDlgStoneShape dlg(nullptr, e);
  auto* kind = SdControl<QComboBox>(&dlg, SHAPE_KIND_LIST);
  kind->setCurrentIndex(STONE_ELLIPSE);
  EXPECT_EQ(e.Info.Shape, STONE_ELLIPSE);
  EXPECT_EQ(e.Info.ZeroKind, ZP_CT);

  // An empty name stands for a cancelled file dialog: the list falls back to the ellipse, and the
  // shape was not changed.
  Ui.ChooseFile("");
  kind->setCurrentIndex(STONE_CONTOUR);
  EXPECT_EQ(kind->currentIndex(), STONE_ELLIPSE);
  EXPECT_EQ(e.Info.Shape, STONE_ELLIPSE);
  EXPECT_EQ(SdText(&dlg, SHAPE_FILE_TEXT), "");

  const std::string path = ContourFile("plate.eps", 200, 100);
  Ui.ChooseFile(path);
  // The button asks for a file as the list does, and a chosen one also switches the list to the
  // contour.
  SdControl<QAbstractButton>(&dlg, SHAPE_CONTOUR_BUTTON)->click();
  EXPECT_EQ(kind->currentIndex(), STONE_CONTOUR);
  EXPECT_EQ(SdText(&dlg, SHAPE_WIDTH_EDIT), "200.0");
  EXPECT_EQ(e.Info.ZeroKind, ZP_LT);

  // Reset asks first; only Yes resets.
  auto* reset = SdControl<QAbstractButton>(&dlg, SHAPE_RESET);
  for (int answer : {IDNO, IDCANCEL}) {
    Ui.Answer(answer);
    reset->click();
    EXPECT_EQ(e.Info.Shape, STONE_CONTOUR);
  }
  Ui.Answer(IDYES);
  reset->click();
  EXPECT_EQ(Ui.Shown().back().Text, "Do you want to reset workpiece shape options?");
  // Yes brings back every parameter, not just the kind; the default size is 400 x 600 mm.
  EXPECT_EQ(e.Info, TStoneInfo());
  EXPECT_EQ(SdText(&dlg, SHAPE_WIDTH_EDIT), "400.0");
  EXPECT_EQ(SdText(&dlg, SHAPE_HEIGHT_EDIT), "600.0");
}

TEST_F(StoneDlgsWindow, InchesShowThreePlacesAndReachBeyond2500Mm) {
  XOptions.IsInches = 1;
  TStoneParamsEdit e = StartStoneParamsEdit(TStoneInfo(), {});
  RebuildStoneParams(e);
  CDlgStoneShape dlg(nullptr, e);
  EXPECT_EQ(dlg.windowTitle(), "Workpiece parameters, inch");
  // 400 mm / 25.4 = 15.748.
  EXPECT_EQ(SdText(&dlg, SHAPE_WIDTH_EDIT), "15.748");
  SdType(&dlg, SHAPE_WIDTH_EDIT, "120");
  dlg.accept();
  EXPECT_TRUE(Ui.Shown().empty());
  // 120 inches are 3048 mm, times 16000. In millimetres 2600 is already refused.
  EXPECT_EQ(e.Info.Width, 48768000);
}

TEST_F(StoneDlgsWindow, ThePreviewFillsTheOutlineGreyInsideABlackEdgeOnWhite) {
  TStoneParamsEdit e = StartStoneParamsEdit(TStoneInfo(), {});
  RebuildStoneParams(e);
  CDlgStoneShape dlg(nullptr, e);
  auto* preview = SdControl<CImgStShape>(&dlg, SHAPE_PREVIEW);
  // 400 x 600 mm in 100 x 100 pixels: 64 x 96 around the centre.
  const QImage image = preview->Render(QSize(100, 100));
  EXPECT_EQ(image.pixel(50, 50), 0xFF606060u);
  EXPECT_EQ(image.pixel(5, 50), 0xFFFFFFFFu);
  // The edge is only required to be darker than the 0x60 fill, since it may be blended with its
  // neighbours.
  EXPECT_LT(qGray(image.pixel(18, 50)), 0x30);
  // Two points are no outline.
  e.Contour.resize(2);
  EXPECT_EQ(preview->Render(QSize(100, 100)).pixel(50, 50), 0xFFFFFFFFu);
}

TEST_F(StoneDlgsWindow, MarginsOpensTheSafetyMarginsDialog) {
  TStoneParamsEdit e = StartStoneParamsEdit(TStoneInfo(), {});
  RebuildStoneParams(e);
  CDlgStoneShape dlg(nullptr, e);
  {
    // The click below runs the margins dialog modally, so its answer must be set up first.
    TModalAnswerer answer([](QWidget* modal) {
      EXPECT_EQ(modal->objectName(), "434");
      SdType(modal, SAFE_TOP_EDIT, "2");
      static_cast<QDialog*>(modal)->accept();
    });
    SdControl<QAbstractButton>(&dlg, SHAPE_MARGINS)->click();
  }
  // Accepting here stores the margins in XOptions, 2 mm * 16000, whereas the margins dialog alone
  // only fills its copy.
  EXPECT_EQ(XOptions.StoneSafeTop, 32000);
}

}  // namespace
