/*
 * Shows and edits the drive test settings of one axis at a time, reading from and writing to
 * XOptions, the options in force. The constructor lays out the controls from a row table, then
 * OnInitDialog sets the limits of the edits and shows the stored axis. Choosing another axis or
 * confirming Reset goes through FillFields, which overwrites whatever was typed with the stored
 * values. Typed values reach XOptions only through accept, for the axis then in Axis.
 */
#include "options/ui/dlg_mill_drives_test.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "common/frame/message_boxes.h"
#include "common/frame/number_stepping.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "options/drive_test_file.h"

namespace {

constexpr int kDrivesTestDlgId = 965;
constexpr int kDriveTestWrongValue = 838;
constexpr int kAskDriveTestReset = 562;

// Each numeric field: its number, label, unit or range note, and the edit box's parameters.
struct TDriveTestRow {
  int Id;
  const char* Label;
  const char* Note;
  // Limits and steps handed unchanged to the edit box by OnInitDialog.
  double Min, Max, Step, CtrlStep;
  const char* Format;
};

// In the order of TDriveTestField.
constexpr TDriveTestRow kDriveTestRows[DTF_COUNT] = {
    {IDC_DRIVE_TEST_LENGTH, "Length:", "mm", 1, 1000, 1, 10, "%.0lf"},
    {IDC_DRIVE_TEST_PASSES, "Passes:", "(1 .. 10000)", 1, 10000, 1, 10, "%d"},
    {IDC_DRIVE_TEST_START_V, "Start velocity:", "mm/s", 0.05, 50, 1, 10, "%.2f"},
    {IDC_DRIVE_TEST_MAX_V, "Max velocity:", "mm/s", 0.05, 500, 10, 100, "%.2f"},
    {IDC_DRIVE_TEST_ACCEL, "Acceleration:", "mm/s2", 10, 10000, 100, 1000, "%d"},
    {IDC_DRIVE_TEST_REF_VOLTAGE, "Reference voltage:", "(0..127)", 0, 127, 1, 5, "%d"},
};

// The rows as the window shows them, top to bottom: the acceleration before the maximum
// velocity.
constexpr int kDriveTestShownOrder[DTF_COUNT] = {DTF_LENGTH, DTF_PASSES, DTF_START_V,
                                                 DTF_ACCEL,  DTF_MAX_V,  DTF_REF_VOLTAGE};

}  // namespace

CDlgMillDrivesTest::CDlgMillDrivesTest(QWidget* parent) : QDialog(parent) {
  Numbered(this, kDrivesTestDlgId);
  setWindowTitle("Drives test");
  setModal(true);
  auto* grid = new QGridLayout(this);
  int row = 0;
  grid->addWidget(new QLabel("Drive:", this), row, 0);
  AxisBox = Numbered(new QComboBox(this), IDC_DRIVE_TEST_AXIS);
  AxisBox->addItems({"X", "Y", "Z"});
  grid->addWidget(AxisBox, row++, 1);
  for (int shown : kDriveTestShownOrder) {
    const TDriveTestRow& r = kDriveTestRows[shown];
    grid->addWidget(new QLabel(r.Label, this), row, 0);
    // Indexed by the TDriveTestField value, not by the position on screen, so FillFields and
    // accept can walk the fields in table order although the acceleration is shown before the
    // maximum velocity.
    Fields[static_cast<size_t>(shown)] = Numbered(new CLstEdit(this), r.Id);
    grid->addWidget(Fields[static_cast<size_t>(shown)], row, 1);
    grid->addWidget(new QLabel(r.Note, this), row++, 2);
    // The direction is a combo box and has no table row, so its line is slipped in here and moves
    // row on once more.
    if (shown == DTF_PASSES) {
      grid->addWidget(new QLabel("First frame:", this), row, 0);
      DirectionBox = Numbered(new QComboBox(this), IDC_DRIVE_TEST_DIRECTION);
      DirectionBox->addItems({"Forward", "Backward"});
      grid->addWidget(DirectionBox, row++, 1);
    }
  }
  auto* box = new QDialogButtonBox(this);
  Numbered(box->addButton("OK", QDialogButtonBox::AcceptRole), 1)->setDefault(true);
  Numbered(box->addButton("Cancel", QDialogButtonBox::RejectRole), 2);
  QPushButton* reset =
      Numbered(box->addButton("Reset", QDialogButtonBox::ResetRole), IDC_DRIVE_TEST_RESET);
  grid->addWidget(box, row, 0, 1, 3);
  connect(box, &QDialogButtonBox::accepted, this, &CDlgMillDrivesTest::accept);
  connect(box, &QDialogButtonBox::rejected, this, &CDlgMillDrivesTest::reject);
  connect(reset, &QPushButton::clicked, this, &CDlgMillDrivesTest::OnReset);
  OnInitDialog();
  // Connected last on purpose: addItems already moves the combo from -1 to 0 while Fields still
  // holds null pointers, and a handler running then would use them. It also spares a second fill
  // when OnInitDialog selects the stored axis.
  connect(AxisBox, &QComboBox::currentIndexChanged, this, &CDlgMillDrivesTest::OnAxisChanged);
}

void CDlgMillDrivesTest::OnInitDialog() {
  for (int i = 0; i < DTF_COUNT; ++i) {
    const TDriveTestRow& r = kDriveTestRows[i];
    Fields[static_cast<size_t>(i)]->SetParams(NUMEDIT_STEP_KEYS, r.Min, r.Max, r.Step, r.CtrlStep,
                                              r.Format);
  }
  // A stored channel outside 0..2 falls back to X; 3 or -1, for example, opens the window on axis
  // 0.
  Axis = XOptions.MillTestCurCh >= 0 && XOptions.MillTestCurCh <= 2 ? XOptions.MillTestCurCh : 0;
  AxisBox->setCurrentIndex(Axis);
  FillFields();
}

void CDlgMillDrivesTest::FillFields() {
  const TDriveTestTexts texts = FormatDriveTestFields(XOptions, Axis);
  for (int i = 0; i < DTF_COUNT; ++i)
    Fields[static_cast<size_t>(i)]->setText(QString::fromStdString(texts[static_cast<size_t>(i)]));
  // Only a stored 1 selects "Backward"; other values show "Forward".
  DirectionBox->setCurrentIndex(DriveTestDirection(XOptions, Axis) == 1 ? 1 : 0);
}

void CDlgMillDrivesTest::OnAxisChanged(int axis) {
  // Qt reports -1 when nothing is selected, and Axis must stay a valid axis number for the calls
  // that use it.
  if (axis < 0) return;
  Axis = axis;
  FillFields();
}

void CDlgMillDrivesTest::OnReset() {
  if (YesNoDialogId(kAskDriveTestReset, STR_CAPTION_WARNING,
                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  // The direction shown stays as it is, even when not yet stored.
  const int direction = DirectionBox->currentIndex();
  // This changes XOptions at once, so a later Cancel does not bring the old values back.
  ResetDriveTestValues(XOptions, Axis);
  FillFields();
  // FillFields has just put the stored direction into the combo; this puts back the one shown
  // before.
  DirectionBox->setCurrentIndex(direction);
}

void CDlgMillDrivesTest::accept() {
  TDriveTestTexts texts;
  for (int i = 0; i < DTF_COUNT; ++i)
    texts[static_cast<size_t>(i)] = Fields[static_cast<size_t>(i)]->text().toStdString();
  // The result is DTF_COUNT when every field was accepted, otherwise the number of the refused
  // one. Since texts is filled in the same order as Fields, that number leads straight to the edit
  // box to focus.
  const int wrong = StoreDriveTestFields(XOptions, Axis, DirectionBox->currentIndex(), texts);
  if (wrong != DTF_COUNT) {
    ErrorWinId(kDriveTestWrongValue, STR_CAPTION_ERROR);
    Fields[static_cast<size_t>(wrong)]->setFocus();
    // Leaving without QDialog::accept keeps the window open for a correction.
    return;
  }
  QDialog::accept();
}
