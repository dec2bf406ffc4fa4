/*
 * Runs the material dialogs as real Qt windows and operates them as a user would. A dialog's Run
 * call blocks until the dialog closes, so each test first creates a TModalAnswerer whose function
 * receives the open dialog, checks and works its controls, and closes it. After Run returns, the
 * test checks the result, the variables passed in or the current layer. Questions and error
 * messages raised by a dialog go through Ui, which holds the prepared answers and records the
 * texts shown.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "materials/material_test_env.h"
#include "materials/ui/mt_color_dlg.h"
#include "materials/ui/mt_list_dlg.h"
#include "materials/ui/small_material_dlgs.h"
#include "shell/ui/material_dlgs.h"
#include "support/ui/modal_answerer.h"

namespace {

class MaterialPanelDlgs : public TMaterialTablesTest {
 protected:
  // The base fixture has to be ready before the tables are reset. Row 1 is selected so that the
  // list opens on a known material, and the Qt dialogs then take the place of the fixture's own.
  void SetUp() override {
    TMaterialTablesTest::SetUp();
    ASSERT_TRUE(Tables.ResetMaterials(false, false));
    Tables.SelectMaterial(1, true, false);  // "Dot mode"
    SetMaterialDialogs(&Qt);
  }
  // The fixture's dialogs are put back before the Qt member is destroyed; otherwise the registered
  // pointer would outlive its object. Clearing MtDlgOpen keeps an interrupted test from leaving
  // the list marked as open.
  void TearDown() override {
    SetMaterialDialogs(&Dialogs);
    Tables.MtDlgOpen = 0;
    TMaterialTablesTest::TearDown();
  }
  // The member shares its name with the Qt namespace. Expressions such as Qt::LeftButton still
  // work inside the tests, because lookup of a name before :: ignores variables.
  CQtMaterialDialogs Qt{nullptr};
};

template <class T>
T* Control(QWidget* dlg, int id) {
  // Controls carry their numeric id as object name. The result is null when no child has both that
  // name and the type T.
  return dlg->findChild<T*>(QString::number(id));
}
QAbstractButton* Button(QWidget* dlg, int id) { return Control<QAbstractButton>(dlg, id); }
QListWidget* ListOf(QWidget* dlg) { return Control<QListWidget>(dlg, MTL_LIST); }

void TypeInto(QLineEdit* edit, const QString& text) {
  ASSERT_TRUE(edit);
  // The old text is deleted and the new one sent key by key, so validators and edit signals act as
  // they do for a user; setText would bypass the validator.
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// The edit is left, as when the focus moves to another control.
void Leave(QWidget* edit) {
  // The event is sent directly and handled before sendEvent returns. The focus itself does not
  // move.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(edit, &out);
}

TEST_F(MaterialPanelDlgs, ListTriesRowsAndOkKeepsTheChosenOne) {
  TModalAnswerer answer([this](QWidget* dlg) {
    EXPECT_EQ(dlg->objectName(), "181");
    EXPECT_EQ(dlg->windowTitle(), "Materials list");
    QListWidget* list = ListOf(dlg);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->item(1)->text(), "Dot mode");
    EXPECT_FALSE(Button(dlg, MTL_COLOR)->isEnabled());
    EXPECT_EQ(Tables.MtDlgOpen, 1);
    // Choosing a row applies it to the layer at once, before OK; OK then only keeps it.
    list->setCurrentRow(2);
    EXPECT_EQ(Layer().MaterialIndex, 2);
    Button(dlg, MTL_OK)->click();
  });
  EXPECT_EQ(MaterialDialogs().RunMtList(), IDOK);
  EXPECT_EQ(Layer().MaterialIndex, 2);
  EXPECT_EQ(Tables.MtDlgOpen, 0);
}

TEST_F(MaterialPanelDlgs, ListDoubleClickIsOkAndEscGivesTheMaterialBack) {
  TModalAnswerer answer([](QWidget* dlg) {
    QListWidget* list = ListOf(dlg);
    // The rectangle is in viewport coordinates, so the mouse events go to the viewport and not to
    // the list itself.
    const QRect row = list->visualItemRect(list->item(3));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
  });
  EXPECT_EQ(MaterialDialogs().RunMtList(), IDOK);
  EXPECT_EQ(Layer().MaterialIndex, 3);

  // 321 marks an edit in the layer's own copy of the material. After row 0 has been tried, Esc has
  // to bring back this value as well as index 3.
  Layer().Material.ZClrnce = 321;
  TModalAnswerer esc([this](QWidget* dlg) {
    ListOf(dlg)->setCurrentRow(0);
    EXPECT_EQ(Layer().MaterialIndex, 0);
    QTest::keyClick(dlg, Qt::Key_Escape);
  });
  EXPECT_EQ(MaterialDialogs().RunMtList(), IDCANCEL);
  EXPECT_EQ(Layer().MaterialIndex, 3);
  EXPECT_EQ(Layer().Material.ZClrnce, 321);
}

TEST_F(MaterialPanelDlgs, ListButtonsFollowTheSelectionAndMoveRows) {
  // An index of -2 matches no row, so the list opens without a selection, and OK and Delete stay
  // disabled until a row is chosen.
  Layer().MaterialIndex = -2;
  TModalAnswerer answer([this](QWidget* dlg) {
    QListWidget* list = ListOf(dlg);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    list->setFocus();  // a current row for the focus is no choice
    EXPECT_EQ(Layer().MaterialIndex, -2);
    EXPECT_FALSE(Button(dlg, MTL_OK)->isEnabled());
    EXPECT_FALSE(Button(dlg, MTL_DELETE)->isEnabled());
    list->setCurrentRow(0);
    EXPECT_TRUE(Button(dlg, MTL_OK)->isEnabled());
    const QString first = list->item(0)->text();
    Button(dlg, MTL_UP)->click();  // the first row stays
    EXPECT_EQ(list->item(0)->text(), first);
    // The selection and the layer's index move with the row: the first material goes to row 1 and
    // the layer now points there.
    Button(dlg, MTL_DOWN)->click();
    EXPECT_EQ(list->item(1)->text(), first);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(Layer().MaterialIndex, 1);
    // The answer is prepared before the click, because the click raises the question and needs the
    // reply at once. With No, all five rows remain.
    Ui.Answer(IDNO);
    Button(dlg, MTL_DELETE)->click();
    ASSERT_EQ(Ui.Shown().size(), 1u);
    EXPECT_EQ(Ui.Shown()[0].Text, "Delete the material \"" + first.toStdString() + "\"?");
    EXPECT_EQ(list->count(), 5);
    Button(dlg, MTL_OK)->click();
  });
  EXPECT_EQ(MaterialDialogs().RunMtList(), IDOK);
}

TEST_F(MaterialPanelDlgs, VectorRowsShowTheirColourAndNewMaterialDrawsNothing) {
  XOptions.IsDxfLyrColor = 1;
  const int vec = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
  gLayers->SetCurLyr(gLayers->GetLyrPos(vec), true);
  Tables.SetActiveMaterialSet(true);
  TMaterialSet& s = Tables.Set(1);
  // The copy is taken before the green is set below, so only the first material receives that
  // colour.
  TMaterial second = s.Materials[0];
  // A material with this name is still counted as a row, but its text is empty.
  second.SetName("New_Material");
  ASSERT_TRUE(s.Append(second));
  s.Materials[0].Color = 0x0000FF00;
  Tables.SelectMaterial(1, true, false);
  TModalAnswerer answer([](QWidget* dlg) {
    EXPECT_TRUE(Button(dlg, MTL_COLOR)->isEnabled());
    QListWidget* list = ListOf(dlg);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "");
    EXPECT_EQ(list->currentRow(), 1);
    const QImage shot = list->viewport()->grab().toImage();
    const QRect coloured = list->visualItemRect(list->item(0));
    const int h = coloured.height();
    // The probe lies half a row height in from the left edge, where the row paints its colour.
    EXPECT_EQ(shot.pixelColor(coloured.left() + h / 2, coloured.center().y()), QColor(0, 255, 0));
    const QRect empty = list->visualItemRect(list->item(1));
    const QColor base = list->palette().color(QPalette::Base);
    // The row is sampled every 7 pixels along its middle. It is also the current row, so the check
    // covers the selection highlight too: nothing but the base colour may appear.
    for (int x = empty.left(); x < empty.right(); x += 7)
      EXPECT_EQ(shot.pixelColor(x, empty.center().y()), base) << x;
    Button(dlg, MTL_OK)->click();
  });
  EXPECT_EQ(MaterialDialogs().RunMtList(), IDOK);
}

TEST_F(MaterialPanelDlgs, ColourCodeRowsAndTheActiveSwitch) {
  // The low three bytes are red, green and blue, shown as #A03030. The top byte is not shown but
  // survives the edit: the result is 0xFFFFFF00.
  int32_t color = static_cast<int32_t>(0xFFA03030u);
  TModalAnswerer answer([](QWidget* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Material color");
    auto* rows = Control<QComboBox>(dlg, MTCOL_LIST);
    auto* code = Control<QLineEdit>(dlg, MTCOL_CODE_EDIT);
    ASSERT_TRUE(rows && code);
    EXPECT_EQ(rows->count(), 12);
    EXPECT_EQ(rows->currentText(), "brown");
    EXPECT_EQ(code->text(), "#A03030");
    // Leaving the field trims the spaces and writes the digits in capitals; the row list follows
    // to green.
    TypeInto(code, " #00ff00 ");
    Leave(code);
    EXPECT_EQ(code->text(), "#00FF00");
    EXPECT_EQ(rows->currentText(), "green");
    // Black is not accepted, and the field returns to the last good colour.
    TypeInto(code, "#000000");
    Leave(code);
    EXPECT_EQ(code->text(), "#00FF00");
    rows->setCurrentIndex(0);  // "not defined" cannot be chosen
    EXPECT_EQ(rows->currentText(), "green");
    auto* red = Control<QLineEdit>(dlg, MTCOL_RED);
    // setText puts in a value that is out of range as a whole; leaving the field turns it into 0.
    red->setText("300");
    Leave(red);
    EXPECT_EQ(red->text(), "0");
    // Here the field is not left: typing alone updates the code. Red 255 added to #00FF00 gives
    // #FFFF00, which is the yellow row.
    TypeInto(red, "255");
    EXPECT_EQ(code->text(), "#FFFF00");
    EXPECT_EQ(rows->currentText(), "yellow");
    Button(dlg, IDOK)->click();
  });
  ASSERT_TRUE(MaterialDialogs().RunMtColor(color));
  EXPECT_EQ(static_cast<uint32_t>(color), 0xFFFFFF00u);

  TModalAnswerer off([](QWidget* dlg) {
    auto* active = Control<QCheckBox>(dlg, MTCOL_ACTIVE);
    // Switching the colour off empties the code and disables the fields. OK still returns true,
    // with 0 as the colour.
    active->click();
    EXPECT_FALSE(Control<QLineEdit>(dlg, MTCOL_RED)->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(dlg, MTCOL_CODE_EDIT)->text(), "");
    Button(dlg, IDOK)->click();
  });
  ASSERT_TRUE(MaterialDialogs().RunMtColor(color));
  EXPECT_EQ(color, 0);
}

TEST_F(MaterialPanelDlgs, ColourSwitchedOffAndOnAgainKeepsTheColour) {
  int32_t color = 0x00123456;
  TModalAnswerer answer([](QWidget* dlg) {
    auto* active = Control<QCheckBox>(dlg, MTCOL_ACTIVE);
    // The first click blanks the fields and the second has to restore the colour, so the dialog
    // must remember it while it is off.
    active->click();
    active->click();
    EXPECT_EQ(Control<QLineEdit>(dlg, MTCOL_CODE_EDIT)->text(), "#123456");
    Button(dlg, IDOK)->click();
  });
  ASSERT_TRUE(MaterialDialogs().RunMtColor(color));
  EXPECT_EQ(color, 0x00123456);
}

TEST_F(MaterialPanelDlgs, AmpDotRefusesAWrongLimitBeforeReadingTheBrightness) {
  int brightness = 100, limit = 40;
  TModalAnswerer answer([this](QWidget* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Amp-dot mode");
    auto* limitEdit = Control<QLineEdit>(dlg, AMP_DOT_LIMIT_EDIT);
    auto* brightEdit = Control<QLineEdit>(dlg, AMP_DOT_BRIGHTNESS_EDIT);
    EXPECT_EQ(limitEdit->text(), "40");
    EXPECT_EQ(brightEdit->text(), "100");
    // 0 and 256 lie just outside the accepted limits. The brightness is wrong too, yet each click
    // gives a single message and the focus goes to the limit, which shows that the limit is
    // checked first and ends the attempt.
    for (const char* wrong : {"0", "256"}) {
      TypeInto(limitEdit, wrong);
      TypeInto(brightEdit, "abc");
      Ui.Answer(IDOK);
      Button(dlg, IDOK)->click();
      EXPECT_TRUE(dlg->isVisible());
      EXPECT_EQ(Ui.Shown().back().Text, "Wrong value, please correct");
      EXPECT_EQ(dlg->focusWidget(), limitEdit) << wrong;
    }
    EXPECT_EQ(Ui.Shown().size(), 2u);
    TypeInto(limitEdit, "60");
    // Ctrl with the Up key adds 10, and Up at 255 changes nothing.
    QTest::keyClick(limitEdit, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(limitEdit->text(), "70");
    TypeInto(brightEdit, "255");
    QTest::keyClick(brightEdit, Qt::Key_Up);
    EXPECT_EQ(brightEdit->text(), "255");
    Button(dlg, IDOK)->click();
  });
  ASSERT_TRUE(MaterialDialogs().RunAmpDotOptions(brightness, limit));
  EXPECT_EQ(limit, 70);
  EXPECT_EQ(brightness, 255);
}

TEST_F(MaterialPanelDlgs, AmpDotResetThenCancelChangesNothing) {
  int brightness = 100, limit = 40;
  TModalAnswerer answer([this](QWidget* dlg) {
    // Reset asks first, so Yes is prepared. The defaults 150 and 48 appear only in the fields; the
    // caller's variables keep 100 and 40 after Cancel.
    Ui.Answer(IDYES);
    Button(dlg, AMP_DOT_RESET_BUTTON)->click();
    EXPECT_EQ(Ui.Shown().back().Text, "Reset settings to defaults?");
    EXPECT_EQ(Control<QLineEdit>(dlg, AMP_DOT_BRIGHTNESS_EDIT)->text(), "150");
    EXPECT_EQ(Control<QLineEdit>(dlg, AMP_DOT_LIMIT_EDIT)->text(), "48");
    Button(dlg, IDCANCEL)->click();
  });
  EXPECT_FALSE(MaterialDialogs().RunAmpDotOptions(brightness, limit));
  EXPECT_EQ(brightness, 100);
  EXPECT_EQ(limit, 40);
}

TEST_F(MaterialPanelDlgs, ElementSizeRangeStepsAndReset) {
  int size = 200;
  TModalAnswerer answer([this](QWidget* dlg) {
    EXPECT_EQ(dlg->windowTitle(), "Raster element size");
    EXPECT_EQ(Control<QLabel>(dlg, RASTER_MSZ_RANGE)->text(), "(70..400)");
    auto* edit = Control<QLineEdit>(dlg, RASTER_MSZ_EDIT);
    EXPECT_EQ(edit->text(), "200");
    QTest::keyClick(edit, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "210");
    TypeInto(edit, "400");
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), "400");
    // These are the nearest values outside 70..400, one on each side. The dialog stays open and
    // the focus returns to the field.
    for (const char* wrong : {"69", "401"}) {
      TypeInto(edit, wrong);
      Ui.Answer(IDOK);
      Button(dlg, IDOK)->click();
      EXPECT_TRUE(dlg->isVisible()) << wrong;
      EXPECT_EQ(Ui.Shown().back().Text, "Wrong value, please correct");
      EXPECT_EQ(dlg->focusWidget(), edit);
    }
    Button(dlg, RASTER_MSZ_RESET_BUTTON)->click();
    EXPECT_EQ(edit->text(), "140");
    // Only the leading number is read, so this text is accepted as 150.
    TypeInto(edit, "150abc");
    Button(dlg, IDOK)->click();
  });
  ASSERT_TRUE(MaterialDialogs().RunRasterElementSize(size));
  EXPECT_EQ(size, 150);

  // Reset fills in the field only, so Cancel leaves the 150 from the first run.
  TModalAnswerer cancel([](QWidget* dlg) {
    Button(dlg, RASTER_MSZ_RESET_BUTTON)->click();
    Button(dlg, IDCANCEL)->click();
  });
  EXPECT_FALSE(MaterialDialogs().RunRasterElementSize(size));
  EXPECT_EQ(size, 150);
}

}  // namespace
