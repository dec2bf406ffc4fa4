/*
 * Drives the picture dialogs as a user would, through PictureDlgServices(). A test prepares
 * XOptions and a layer, creates a TModalAnswerer with a callback and then makes the modal call.
 * The callback types into the open dialog, reads its texts and presses its buttons; the returned
 * code, the output values and XOptions are checked once the call is back. Message boxes raised on
 * the way take their replies from Ui, so those replies are queued before the call. Controls are
 * found by their numeric ids, with 1 accepting and 2 cancelling.
 */
#include "document/ui/qt_picture_dlg_services.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "document/picture_dlgs/set_step_calc.h"
#include "raster/material/material_step.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "support/ui/modal_answerer.h"

namespace {

// Steps count 16000 units to the millimetre, so 0.1 mm is 1600 and 0.5 mm is 8000.
constexpr int PDT_STEP_01_MM = 1600;

// A control's id is its object name in decimal. A missing control fails the test but still returns
// null, so a caller that can go on without it has to check the pointer.
template <class T>
T* PdControl(QWidget* dlg, int id) {
  T* c = dlg->findChild<T*>(QString::number(id));
  EXPECT_TRUE(c) << id;
  return c;
}
QLineEdit* PdEditOf(QWidget* dlg, int id) { return PdControl<QLineEdit>(dlg, id); }
// The same id may be an edit or a label. The edit is looked up directly, without PdControl,
// because not finding one is no failure here; only a missing label is.
QString PdTextOf(QWidget* dlg, int id) {
  if (auto* edit = dlg->findChild<QLineEdit*>(QString::number(id))) return edit->text();
  QLabel* label = PdControl<QLabel>(dlg, id);
  return label ? label->text() : QString();
}
void PdClick(QWidget* dlg, int id) {
  if (QAbstractButton* b = PdControl<QAbstractButton>(dlg, id)) b->click();
}

// Replaces the edit's text as the user types it: the edit has the focus in the active dialog.
void PdType(QWidget* dlg, int id, const QString& text) {
  // A failed ASSERT leaves only this helper; the calling callback goes on with its next line.
  QLineEdit* edit = PdEditOf(dlg, id);
  ASSERT_TRUE(edit);
  dlg->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());
  edit->selectAll();
  // The old text is deleted first and the new one typed key by key, so the dialog reacts to every
  // intermediate text. "50" passes through an empty edit and "5".
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// Gives each test a fresh layer table, engraving mode and installed dialog services. Tests set the
// other options they depend on themselves.
class PictureDlgs : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the options guard, the temporary home, the
  // frame and the scripted answers are in place before options change and services are installed.
  PictureDlgs() {
    ResetLayers();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsHiResComb = 0;
    InstallPictureDlgServices();
  }
  // The services go first, while the members are still alive: these are destroyed only after this
  // body.
  ~PictureDlgs() override {
    UninstallPictureDlgServices();
    delete gLayers;
    gLayers = nullptr;
  }
  // A raster layer of 1000 x 600 pixels at a 0.1 mm step: the dialogs read its size only.
  TLayer& Picture() {
    TLayer& l = gLayers->GetLyr(gLayers->NewLyr(gLayers->Count, LF_RASTER));
    l.Img.Width = 1000;
    l.Img.Height = 600;
    l.Material.MtMode = MT_DOT;
    // At this step 10 pixels make 1 mm, so the 1000 x 600 picture measures 100 x 60 mm.
    l.Material.CpStep = PDT_STEP_01_MM;
    return l;
  }
  // The results land in Width and Height, which start at 0, so a cancelled call that writes
  // nothing can be told from an accepted one.
  int AskSize(int slot) { return PictureDlgServices().AskImageSize(slot, Width, Height); }

  TOptionsGuard Options;
  TTempHome Home;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  double Width = 0, Height = 0;
};

TEST_F(PictureDlgs, ImageSizeRefuses30000PixelsAndTakes29999) {
  const TLayer& l = Picture();
  XOptions.ImgSizeUnit = 0;
  XOptions.ImgSizeProportional = 0;
  // This answers the message box that the refused 30000 brings up.
  Ui.Answer(IDOK);
  TModalAnswerer answer([this](QWidget* dlg) {
    EXPECT_EQ(dlg->objectName(), "160");
    EXPECT_EQ(dlg->windowTitle(), "Image Size");
    EXPECT_EQ(PdTextOf(dlg, 1104), " 1000");
    EXPECT_EQ(PdTextOf(dlg, 1108), "100.00");
    // One byte a pixel: 1000 * 600 / 1024 = 585.9, shown without its fraction.
    EXPECT_EQ(PdTextOf(dlg, 1092), "(585 K)");
    EXPECT_TRUE(PdEditOf(dlg, 1093)->isEnabled());
    // Only the edits of the chosen unit take input. With unit 0 that is pixels, and the millimetre
    // edit just follows: 30000 pixels * 0.1 mm = 3000.00.
    EXPECT_FALSE(PdEditOf(dlg, 1098)->isEnabled());
    PdType(dlg, 1093, "30000");
    EXPECT_EQ(PdTextOf(dlg, 1098), "3000.00");
    EXPECT_EQ(PdTextOf(dlg, 1094), "600");  // not proportional: the height stays
    // A refused value keeps the dialog open, so the same run can correct it and accept 29999, the
    // largest width that passes.
    PdClick(dlg, 1);
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(Ui.Shown().size(), 1u);
    EXPECT_EQ(Ui.Shown()[0].Text, "Wrong value, please correct");
    PdType(dlg, 1093, "29999");
    PdClick(dlg, 1);
  });
  ASSERT_EQ(AskSize(l.Slot), PICTURE_DLG_OK);
  EXPECT_EQ(Width, 29999);
  EXPECT_EQ(Height, 600);
  EXPECT_EQ(XOptions.ImgSizeUnit, 0);
  EXPECT_EQ(XOptions.ImgSizeProportional, 0);
}

TEST_F(PictureDlgs, ImageSizePercentFollowsInTheOtherEditsWhenProportional) {
  const TLayer& l = Picture();
  XOptions.ImgSizeUnit = 2;
  XOptions.ImgSizeProportional = 1;
  TModalAnswerer answer([](QWidget* dlg) {
    // Half of 1000 x 600 is 500 x 300 pixels. The height is then 300 * 0.1 = 30.00 mm, and the
    // size 150000 / 1024 = 146.5, shown as 146 K.
    PdType(dlg, 1124, "50");
    EXPECT_EQ(PdTextOf(dlg, 1126), "50.0");
    EXPECT_EQ(PdTextOf(dlg, 1093), "500");
    EXPECT_EQ(PdTextOf(dlg, 1094), "300");
    EXPECT_EQ(PdTextOf(dlg, 1099), "30.00");
    EXPECT_EQ(PdTextOf(dlg, 1095), "(146 K)");
    // The edit typed in is left as the user wrote it.
    EXPECT_EQ(PdTextOf(dlg, 1124), "50");
    PdClick(dlg, 1);
  });
  ASSERT_EQ(AskSize(l.Slot), PICTURE_DLG_OK);
  // The result is in pixels although the user typed percent.
  EXPECT_EQ(Width, 500);
  EXPECT_EQ(Height, 300);
}

TEST_F(PictureDlgs, ImageSizeCircleSetsOneTurnOfTheCylinder) {
  const TLayer& l = Picture();
  XOptions.IsCylMode = 1;
  XOptions.YStepsRound = 1000;
  // One turn of a 100 mm cylinder is 314.159 mm, or 3141.59 rows at 0.1 mm; the fraction is
  // dropped. With the proportions off the width keeps its 1000 pixels.
  XOptions.CylDiam = 100;
  XOptions.ImgSizeProportional = 0;
  TModalAnswerer answer([](QWidget* dlg) {
    ASSERT_TRUE(PdControl<QAbstractButton>(dlg, 3)->isEnabled());
    PdClick(dlg, 3);
    EXPECT_EQ(PdTextOf(dlg, 1094), "3141");
    PdClick(dlg, 1);
  });
  ASSERT_EQ(AskSize(l.Slot), PICTURE_DLG_OK);
  EXPECT_EQ(Height, 3141);
  EXPECT_EQ(Width, 1000);
}

TEST_F(PictureDlgs, ImageSizeOnTheWorkRegionScalesTheWholePicture) {
  const TLayer& l = Picture();
  // The region spans 200 x 100 pixels, and the dialog shows its size instead of the picture's.
  // Typing 400 for 200 is a factor of 2, which is applied to the whole picture: 1000 x 600 becomes
  // 2000 x 1200.
  Frame.SelectionRect = {100, 100, 300, 200};
  Frame.SelectionLayer = l.Slot;
  XOptions.ImgSizeUnit = 0;
  XOptions.ImgSizeProportional = 1;
  TModalAnswerer answer([](QWidget* dlg) {
    QComboBox* basis = PdControl<QComboBox>(dlg, 1131);
    EXPECT_TRUE(basis->isEnabled());
    EXPECT_EQ(basis->currentText(), "Work region");
    EXPECT_EQ(PdTextOf(dlg, 1104), " 200");
    PdType(dlg, 1093, "400");
    EXPECT_EQ(PdTextOf(dlg, 1094), "200");
    PdClick(dlg, 1);
  });
  ASSERT_EQ(AskSize(l.Slot), PICTURE_DLG_OK);
  EXPECT_EQ(Width, 2000);
  EXPECT_EQ(Height, 1200);
}

TEST_F(PictureDlgs, ImageSizeOfAVectorLayerHasNoPixelRow) {
  const int slot = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
  TLayer& l = gLayers->GetLyr(slot);
  l.Material.MtMode = MT_VECTOR;
  // Vector sizes count 1000 units to the millimetre, so this drawing is 40 x 20 mm.
  l.VecW = 40000;
  l.VecH = 20000;
  XOptions.ImgSizeUnit = 0;
  TModalAnswerer answer([](QWidget* dlg) {
    QComboBox* units = PdControl<QComboBox>(dlg, 1097);
    // Without the pixel entry the list starts at mm, so index 0 means millimetres here and pixels
    // for a raster layer.
    ASSERT_EQ(units->count(), 2);
    EXPECT_EQ(units->itemText(0), "mm");
    EXPECT_EQ(units->itemText(1), "percent");
    EXPECT_EQ(units->currentIndex(), 0);
    for (int id : {1093, 1094, 1104, 1105, 1107, 1120, 1095})
      EXPECT_TRUE(dlg->findChild<QWidget*>(QString::number(id))->isHidden()) << id;
    EXPECT_FALSE(PdControl<QComboBox>(dlg, 1131)->isEnabled());
    EXPECT_EQ(PdTextOf(dlg, 1108), "40.00");
    PdType(dlg, 1098, "80");
    PdClick(dlg, 1);
  });
  ASSERT_EQ(AskSize(slot), PICTURE_DLG_OK);
  // For a vector layer the result is in millimetres: doubling the width from 40 to 80 takes the
  // height from 20 to 40.
  EXPECT_EQ(Width, 80);
  EXPECT_EQ(Height, 40);
}

TEST_F(PictureDlgs, ImageSizeOfAnEmptySlotOrCancelChangesNothing) {
  // No answerer exists yet: a slot without a layer has to be turned down before a dialog opens.
  EXPECT_EQ(AskSize(5), PICTURE_DLG_CANCEL);
  const TLayer& l = Picture();
  XOptions.ImgSizeUnit = 2;
  TModalAnswerer answer([](QWidget* dlg) {
    PdType(dlg, 1124, "50");
    PdClick(dlg, 2);
  });
  EXPECT_EQ(AskSize(l.Slot), PICTURE_DLG_CANCEL);
  // The typed 50 percent would have made 500; the initial 0 shows that cancelling wrote nothing.
  EXPECT_EQ(Width, 0);
}

TEST_F(PictureDlgs, StepArrowsAndTypingStayOnTheMotorGrid) {
  // The grid comes from the machine options, so the expected steps are computed with RoundCpStep
  // instead of being written as fixed numbers.
  const int unit = GetYStepUnit();
  ASSERT_GT(unit, 0);
  Ui.Answer(IDOK);
  TModalAnswerer answer([unit, this](QWidget* dlg) {
    EXPECT_EQ(dlg->objectName(), "667");
    EXPECT_EQ(PdTextOf(dlg, 1814), " 0.100");
    // 10 mm / 0.1 mm = 100 pixels to the centimetre.
    EXPECT_EQ(PdTextOf(dlg, 1810), "100.00 pix/cm");
    EXPECT_EQ(PdTextOf(dlg, 1812), "0.100");
    QWidget* arrows = PdControl<QWidget>(dlg, 1813);
    arrows->findChild<QAbstractButton*>("up")->click();
    const int up = RoundCpStep(PDT_STEP_01_MM + unit, unit);
    EXPECT_EQ(PdTextOf(dlg, 1812).toStdString(), TSetStepCalc::StepText(up));
    EXPECT_EQ(PdTextOf(dlg, 1811).toStdString(), TSetStepCalc::ResolutionText(up));
    // The button is pressed by code, which does not move the focus. The edit therefore still holds
    // 0.9 when the OK handler checks it and refuses it with a message.
    PdType(dlg, 1812, "0.9");
    PdClick(dlg, 1);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(Ui.Shown().size(), 1u);
    PdType(dlg, 1812, "0.5");
    PdClick(dlg, 1);
  });
  int step = 0;
  ASSERT_EQ(PictureDlgServices().AskImageStep(PDT_STEP_01_MM, step), PICTURE_DLG_OK);
  // The accepted 0.5 mm is 8000 units, moved onto the motor grid.
  EXPECT_EQ(step, RoundCpStep(8000, unit));
}

TEST_F(PictureDlgs, StepTypedOutsideTheRangeFallsBackWhenTheEditIsLeft) {
  TModalAnswerer answer([](QWidget* dlg) {
    PdType(dlg, 1812, "5");
    // The arrows take the focus away from the edit.
    PdControl<QWidget>(dlg, 1813)->findChild<QAbstractButton*>("down")->setFocus();
    // Leaving the edit puts back the step the dialog was opened with, and no message is scripted
    // for it. Pressing OK on a wrong value asks the user instead.
    EXPECT_EQ(PdTextOf(dlg, 1812), "0.100");
    PdClick(dlg, 2);
  });
  int step = 0;
  EXPECT_EQ(PictureDlgServices().AskImageStep(PDT_STEP_01_MM, step), PICTURE_DLG_CANCEL);
  EXPECT_EQ(step, 0);
}

TEST_F(PictureDlgs, GradientOkStopsAtTheFirstWrongValue) {
  // The gap label needs a step to turn pixels into a length: 3 pixels * 0.1 mm = 0.3 mm. Text that
  // is no number leaves the label empty.
  gLayers->GetLyr(gLayers->CurSlot).Material.CpStep = PDT_STEP_01_MM;
  XOptions.IsInches = 0;
  XOptions.GradNTones = 16;
  XOptions.GradBlackSide = 0;
  XOptions.IsGradBorder = 1;
  Ui.Answer(IDOK);
  TModalAnswerer answer([this](QWidget* dlg) {
    EXPECT_EQ(dlg->objectName(), "430");
    QComboBox* side = PdControl<QComboBox>(dlg, 1549);
    ASSERT_EQ(side->count(), 2);
    EXPECT_EQ(side->itemText(0), QString::fromUtf8("слева"));
    EXPECT_EQ(side->itemText(1), QString::fromUtf8("справа"));
    EXPECT_EQ(PdTextOf(dlg, 1551), "mm");
    PdType(dlg, 1546, "3");
    EXPECT_EQ(PdTextOf(dlg, 1547), "0.3 mm");
    PdType(dlg, 1546, "x");
    EXPECT_EQ(PdTextOf(dlg, 1547), "");
    PdType(dlg, 1546, "2");
    // 257 tones are refused. The gap and the side are stored before the tones are checked, so they
    // stay changed even though the dialog did not close.
    PdType(dlg, 1548, "257");
    side->setCurrentIndex(1);
    PdControl<QAbstractButton>(dlg, 1552)->setChecked(false);
    PdClick(dlg, 1);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(Ui.Shown().size(), 1u);
    // The focus goes to the refused edit, so the user can correct it at once.
    EXPECT_EQ(dlg->focusWidget(), PdEditOf(dlg, 1548));
    // What came before the wrong value is already kept.
    EXPECT_EQ(XOptions.GradGapPix, 2);
    EXPECT_EQ(XOptions.GradBlackSide, 1);
    PdType(dlg, 1548, "4");
    PdClick(dlg, 1);
  });
  EXPECT_EQ(PictureDlgServices().AskGradient(), PICTURE_DLG_OK);
  EXPECT_EQ(XOptions.GradNTones, 4);
  EXPECT_EQ(XOptions.IsGradBorder, 0);
}

TEST_F(PictureDlgs, GradientResetAsksFirst) {
  XOptions.IsInches = 1;
  // 127 mm / 25.4 = 5.0 inches.
  XOptions.GradWidthMm = 127;
  // The replies are used up in order: the first press of button 7 is declined and leaves 5.0, the
  // second is confirmed and loads the defaults.
  Ui.Answer(IDNO);
  Ui.Answer(IDYES);
  TModalAnswerer answer([this](QWidget* dlg) {
    EXPECT_EQ(PdTextOf(dlg, 1544), "5.0");
    EXPECT_EQ(PdTextOf(dlg, 1551), "inch");
    PdClick(dlg, 7);
    EXPECT_EQ(PdTextOf(dlg, 1544), "5.0");
    PdClick(dlg, 7);
    EXPECT_EQ(PdTextOf(dlg, 1544), "2.4");
    EXPECT_EQ(PdTextOf(dlg, 1548), "16");
    ASSERT_EQ(Ui.Shown().size(), 2u);
    EXPECT_EQ(Ui.Shown()[0].Text, "Reset settings to defaults?");
    EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
    // The mask keeps only the default button bits. The second button of a Yes/No box is No, so a
    // hasty Enter resets nothing.
    EXPECT_EQ(Ui.Shown()[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
    PdClick(dlg, 2);
  });
  EXPECT_EQ(PictureDlgServices().AskGradient(), PICTURE_DLG_CANCEL);
}

TEST_F(PictureDlgs, CropQuestionsRunTheirDialogs) {
  TModalAnswerer answer([](QWidget* dlg) {
    EXPECT_EQ(dlg->objectName(), "959");
    // Button 7 is the choice of the current layer here; in the gradient dialog the same id asks
    // for the reset.
    PdClick(dlg, 7);
  });
  EXPECT_EQ(PictureDlgServices().AskCropLayers(), CROP_CURRENT_LAYER);
}

}  // namespace
