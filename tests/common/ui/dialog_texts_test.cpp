/*
 * Checks the helpers that write texts into dialogs, add the length unit to a title and centre a
 * dialog. Controls are found by number through their object names, and a text is written only if
 * it differs, which the result tells. The unit comes from the shared XOptions.
 */
#include "common/ui/dialog_texts.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>

#include "common/options/options_record.h"
#include "support/options_guard.h"

namespace {

// The decimal id becomes the object name by which the helpers find the control. The parent owns
// the control, so nobody deletes it here.
template <class T>
T* Control(QWidget* parent, int id) {
  auto* c = new T(parent);
  c->setObjectName(QString::number(id));
  return c;
}

}  // namespace

TEST(DialogTexts, TextsChangeOnlyWhenTheyDiffer) {
  QDialog dialog;
  auto* edit = Control<QLineEdit>(&dialog, 1150);
  // SetKeyHintTextIfChanged takes no id: this label, 1088, is where its text goes.
  auto* label = Control<QLabel>(&dialog, 1088);
  auto* button = Control<QPushButton>(&dialog, 1418);
  auto* group = Control<QGroupBox>(&dialog, 1200);
  QSignalSpy edits(edit, &QLineEdit::textChanged);

  EXPECT_TRUE(SetDlgItemTextIfChanged(&dialog, 1150, "0.100"));
  EXPECT_FALSE(SetDlgItemTextIfChanged(&dialog, 1150, "0.100"));
  // Two calls, one signal: the repeated text did not touch the field.
  EXPECT_EQ(edits.count(), 1);
  EXPECT_EQ(edit->text(), "0.100");

  EXPECT_TRUE(SetDlgItemTextIfChanged(&dialog, 1418, "0.200A"));
  EXPECT_EQ(button->text(), "0.200A");
  // A group box shows its text as the title, so the helper has to treat it apart from edits and
  // buttons.
  EXPECT_TRUE(SetDlgItemTextIfChanged(&dialog, 1200, "Раздел"));
  EXPECT_FALSE(SetDlgItemTextIfChanged(&dialog, 1200, "Раздел"));
  EXPECT_EQ(group->title(), "Раздел");
  // Long enough to show that the whole text is compared; against a shortened copy the second call
  // would report a change again.
  const QString longText(600, QChar('x'));
  EXPECT_TRUE(SetDlgItemTextIfChanged(&dialog, 1418, longText));
  EXPECT_FALSE(SetDlgItemTextIfChanged(&dialog, 1418, longText));

  EXPECT_TRUE(SetKeyHintTextIfChanged(&dialog, "Ctrl+click: step"));
  EXPECT_FALSE(SetKeyHintTextIfChanged(&dialog, "Ctrl+click: step"));
  EXPECT_EQ(label->text(), "Ctrl+click: step");

  // An unknown id or a null dialog gives false.
  EXPECT_FALSE(SetDlgItemTextIfChanged(&dialog, 9999, "x"));
  EXPECT_FALSE(SetDlgItemTextIfChanged(nullptr, 1150, "x"));
}

TEST(DialogTexts, TitleGetsTheLengthUnit) {
  TOptionsGuard options;
  QDialog dialog;
  dialog.setWindowTitle("Workpiece");
  XOptions.IsInches = 0;
  AppendUnitsToTitle(&dialog);
  EXPECT_EQ(dialog.windowTitle(), "Workpiece, mm");
  // The unit is added to the title as it stands, so the plain one is set again first.
  dialog.setWindowTitle("Workpiece");
  XOptions.IsInches = 1;
  AppendUnitsToTitle(&dialog);
  EXPECT_EQ(dialog.windowTitle(), "Workpiece, inch");
}

TEST(DialogTexts, DialogsAreCentredOverTheirWindow) {
  QWidget window;
  window.setGeometry(100, 50, 400, 300);
  QDialog dialog;
  // Odd sizes bring in the rounding: with no frame borders the left edge is 100 + (400 - 101) / 2
  // = 249 and the top 50 + (300 - 51) / 2 = 174.
  dialog.resize(101, 51);
  PlaceDialogOnFrame(&dialog, &window);
  const QRect over = window.frameGeometry(), own = dialog.frameGeometry();
  EXPECT_EQ(own.left(), over.left() + (over.width() - own.width()) / 2);
  EXPECT_EQ(own.top(), over.top() + (over.height() - own.height()) / 2);

  // Without a window the main window is the one.
  QMainWindow main;
  // Another place and size than the first window, so a dialog left where it was would fail.
  // Without borders it moves to 549, 424.
  main.setGeometry(300, 200, 600, 500);
  PlaceDialogOnFrame(&dialog);
  const QRect frame = main.frameGeometry(), placed = dialog.frameGeometry();
  EXPECT_EQ(placed.left(), frame.left() + (frame.width() - placed.width()) / 2);
  EXPECT_EQ(placed.top(), frame.top() + (frame.height() - placed.height()) / 2);
}
