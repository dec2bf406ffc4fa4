/*
 * Builds the laser page in two columns and moves values between its numbered controls and
 * XOptionsEdit. FillControls shows the record; typed fields travel back in accept, while the laser
 * type, the level control and the dividers are stored by their handlers as soon as the user picks
 * them, and this page's Cancel does not take those back. The page closes with OK after a reading
 * without refusal and a group check that corrected nothing. Controls are found by number, so a
 * control has to exist before the code that looks it up runs.
 */
#include "options/ui/opt_laser_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/ui/light_button.h"
#include "common/ui/numbered_widget.h"
#include "common/units/units.h"
#include "options/cfg_check.h"
#include "options/cfg_group_defaults.h"
#include "options/laser_page_fields.h"
#include "options/opt_page_format.h"
#include "options/step_divider_choice.h"
#include "options/ui/dlg_options.h"
#include "options/ui/opt_page_table.h"
#include "options/ui/page_rows.h"
#include "options/ui/tool_divider_menu.h"

namespace {

constexpr int kLaserTemplate = 669, kLaserResetId = 7;
constexpr int kLaserNotForBoardK = 1219, kAskLaserSensorOn = 850;
// Indexed by axis, 0 to 2 for X, Y and Z. OnDivider indexes its steps array with the same number,
// so both orders must agree.
constexpr int kLaserDividers[3] = {IDC_LASER_DIV_X, IDC_LASER_DIV_Y, IDC_LASER_DIV_Z};

QString LaserUnit(int label, bool inches) {
  return QString::fromStdString(LoadStr(LaserPageUnitText(label, inches)));
}

CLightButton* NewDivider(QWidget* parent, int id) {
  auto* b = Numbered(new CLightButton(parent), id);
  b->SetFontWeight(400);
  b->setMinimumWidth(56);
  return b;
}

}  // namespace

COptLaserDlg::COptLaserDlg(CDlgOptions& options) : COptPage(options, kLaserTemplate, OPTDIF_LASER) {
  setWindowTitle("Laser engraving options");
  const bool in = Inches();
  auto* top = new QHBoxLayout(this);
  auto* left = new QGridLayout;
  top->addLayout(left);
  int row = 0;
  left->addWidget(NewLabel(this, "Laser type:"), row, 0);
  Type = Numbered(new QComboBox(this), IDC_LASER_TYPE);
  Type->addItems({"CO2 tube", "diode"});
  left->addWidget(Type, row++, 1);
  AddEditRow(left, row++, IDC_LASER_VDEF, "Default feed X:", LaserUnit(1845, in), 1845);
  AddEditRow(left, row++, IDC_LASER_VMAX, "Max.feed X:", LaserUnit(1820, in), 1820);
  AddEditRow(left, row++, IDC_LASER_ACCEL, "Acceleration:", "mm/s2");
  AccelHint = NewLabel(this, {}, IDC_LASER_ACCEL_HINT);
  left->addWidget(AccelHint, row++, 1, 1, 2);
  AddEditRow(left, row++, IDC_LASER_ACCEL_EMERG, "Emergency break acceleration:", "mm/s2");
  AddEditRow(left, row++, IDC_LASER_PWM, "Laser PWM freq.:", "kHz");
  AddEditRow(left, row++, IDC_LASER_TEST_IMP, "Test impulse:", "ms");
  AddEditRow(left, row++, IDC_LASER_POWER_OFF, "Power off:", "sec");
  AddEditRow(left, row++, IDC_LASER_FOCUS, "Z focus distance:", LaserUnit(1826, in), 1826);
  left->addWidget(NewLabel(this, "Auto focus:", IDC_LASER_AUTO_FOCUS_LABEL), row, 0);
  auto* autoFocus = Numbered(new QComboBox(this), IDC_LASER_AUTO_FOCUS);
  autoFocus->addItems({"Yes", "No"});
  left->addWidget(autoFocus, row++, 1);
  left->addWidget(Numbered(new QCheckBox("R sensor control", this), IDC_LASER_R_CHECK), row++, 0, 1,
                  3);
  auto* offsets = new QGroupBox("Sensor offset to beam:", this);
  auto* og = new QGridLayout(offsets);
  AddEditRow(og, 0, IDC_LASER_SENSOR_OFS_X, "X:", LaserUnit(1837, in), 1837);
  AddEditRow(og, 1, IDC_LASER_SENSOR_OFS_Y, "Y:");
  left->addWidget(offsets, row++, 0, 1, 3);
  SensorGroup = Numbered(new QGroupBox(this), IDC_LASER_SENSOR_GROUP);
  auto* sg = new QGridLayout(SensorGroup);
  sg->addWidget(Numbered(new QCheckBox("Sensor is on", SensorGroup), IDC_LASER_PUMP_SENSOR), 0, 0,
                1, 3);
  AddEditRow(sg, 1, IDC_LASER_LIMIT, "Limit:");
  left->addWidget(SensorGroup, row++, 0, 1, 3);

  auto* right = new QVBoxLayout;
  top->addLayout(right);
  auto* level = new QGroupBox("Surface level control:", this);
  auto* lg = new QGridLayout(level);
  AddEditRow(lg, 0, IDC_LASER_PRESCAN_STEP, "Step:", "mkm");
  AddEditRow(lg, 1, IDC_LASER_Z_ERROR, "Z error:", "mkm");
  AddEditRow(lg, 2, IDC_LASER_DELAY, "Delay:", "ms");
  AddEditRow(lg, 3, IDC_LASER_VZ_PRESCAN, "Z control vel:", LaserUnit(1862, in), 1862);
  right->addWidget(level);
  right->addWidget(Numbered(new QCheckBox("Set focus at WPZ", this), IDC_LASER_FOCUS_AT_WPZ));
  auto* dividers = new QHBoxLayout;
  dividers->addWidget(NewLabel(this, "Step divider:"));
  for (int axis = 0; axis < 3; ++axis) {
    CLightButton* b = NewDivider(this, kLaserDividers[axis]);
    dividers->addWidget(b);
    // The axis is captured by value, so each button keeps its own number after the loop variable
    // is gone.
    connect(b, &QPushButton::clicked, this, [this, axis] { OnDivider(axis); });
  }
  right->addLayout(dividers);
  auto* ld = new QGroupBox("Laser distance sensor:", this);
  auto* dg = new QGridLayout(ld);
  LevelControl = Numbered(new QCheckBox("Level control by laser sensor:", ld), IDC_LASER_LD_LEVEL);
  dg->addWidget(LevelControl, 0, 0, 1, 2);
  CLightButton* ldDivider = NewDivider(ld, IDC_LASER_LD_DIV);
  dg->addWidget(ldDivider, 0, 2);
  AddEditRow(dg, 1, IDC_LASER_FOCUS_LD, "Z focus distance, laser sensor:", LaserUnit(1830, in),
             1830);
  AddEditRow(dg, 2, IDC_LASER_BEAM_OFS_X, "Beam offset: X:", LaserUnit(1838, in), 1838);
  AddEditRow(dg, 3, IDC_LASER_BEAM_OFS_Y, "Y:");
  right->addWidget(ld);
  right->addStretch();
  auto* buttons = new QHBoxLayout;
  right->addLayout(buttons);
  connect(AddButtons(buttons, kLaserResetId), &QPushButton::clicked, this, &COptLaserDlg::OnReset);

  // activated comes from the user's choice and not from setCurrentIndex, so filling the page does
  // not run OnTypeChange again.
  connect(Type, &QComboBox::activated, this, &COptLaserDlg::OnTypeChange);
  connect(findChild<QLineEdit*>(QString::number(IDC_LASER_ACCEL)), &QLineEdit::textChanged, this,
          &COptLaserDlg::ShowAccelHint);
  // clicked is not sent by setChecked, so OnLevelControl can take the tick back without being
  // called a second time.
  connect(LevelControl, &QCheckBox::clicked, this, &COptLaserDlg::OnLevelControl);
  connect(ldDivider, &QPushButton::clicked, this, &COptLaserDlg::OnSensorDivider);

  // The fastest speed the shortest ramp period allows, even when the page is then cancelled.
  TOptions& o = XOptionsEdit;
  // The conditional yields the record's field itself, not a copy, so the limit lands in
  // XOptionsEdit. It is the maximum speed of the type chosen now: LaserVMaxDiode for type 1,
  // LaserVMax otherwise.
  LimitFeedToAccel(o.LaserType == 1 ? o.LaserVMaxDiode : o.LaserVMax, o);
  for (const TPageEdit& e : LaserPageEdits(o, in))
    ApplyPageEdit(findChild<CLstEdit*>(QString::number(e.Control)), e);
  FillControls(FILL_ENABLE | FILL_VALUES);
  PaintPageMarks(this, LaserPageMarks(), DifBits(), HighlightColor());
}

// The enabled state is settled before the early return, so a call with FILL_ENABLE alone leaves
// text that was typed but not yet confirmed as it is.
void COptLaserDlg::FillControls(unsigned flags) {
  const TOptions& o = XOptionsEdit;
  if (flags & FILL_ENABLE)
    findChild<QWidget*>(QString::number(IDC_LASER_LD_DIV))->setEnabled(o.IsLdLevelLaser != 0);
  if (!(flags & FILL_VALUES)) return;
  ShowPageState(this, LaserPageFill(o, Inches()));
  SensorGroup->setTitle(QString::fromStdString(LaserSensorGroupCaption(o)));
  // Called directly although the acceleration field also triggers it: textChanged is not sent when
  // the new text equals the old, and the hint depends on the record too, which may have changed.
  ShowAccelHint();
  for (int axis = 0; axis < 3; ++axis) {
    findChild<CLightButton*>(QString::number(kLaserDividers[axis]))
        ->SetText(QString::fromStdString(DividerText(axis, o.HStepLaser)));
  }
  // The sensor's divider is stored as a lone code, while DividerText reads an axis out of a packed
  // word. The code is therefore put into the Z place of an empty word first; the mask keeps its
  // low four bits, so 0x13 would be shown as code 3.
  int ld = 0;
  SetAxisNibble(ld, AXIS_Z, o.HStepLaserZ_Ld & 0xF);
  findChild<CLightButton*>(QString::number(IDC_LASER_LD_DIV))
      ->SetText(QString::fromStdString(DividerText(AXIS_Z, ld)));
}

// Works from the text in the field, not from the stored acceleration, so the hint follows the
// typing before OK.
void COptLaserDlg::ShowAccelHint() {
  const QString accel = findChild<QLineEdit*>(QString::number(IDC_LASER_ACCEL))->text();
  AccelHint->setText(QString::fromStdString(
      LaserAccelHint(XOptionsEdit, XOptions, accel.toStdString(), Inches())));
}

// Index 1 is the diode and any other index counts as type 0. The type has to be stored before the
// refill, because the fill picks the fields of the type it finds in the record.
void COptLaserDlg::OnTypeChange(int index) {
  XOptionsEdit.LaserType = index == 1 ? 1 : 0;
  FillControls(FILL_ENABLE | FILL_VALUES);
}

// Switching on needs a board other than 0 and the laser sensor enabled. With BoardIC 0 the tick is
// taken back with a warning; with the sensor off the user is asked, Yes turns it on, and No or
// Cancel takes the tick back. Switching off skips these tests.
void COptLaserDlg::OnLevelControl(bool on) {
  TOptions& o = XOptionsEdit;
  if (on) {
    if (o.BoardIC == 0) {
      LevelControl->setChecked(false);
      ErrorWinId(kLaserNotForBoardK, STR_CAPTION_WARNING);
    } else if (!o.IsLaserScan) {
      if (YesNoDialogId(kAskLaserSensorOn, STR_CAPTION_WARNING, MB_YESNOCANCEL) == IDYES) {
        o.IsLaserScan = 1;
        // The Options dialog underneath has its own control for the laser sensor. It is set to
        // match the record here, if it is found.
        if (auto* sensor = Options().findChild<QComboBox*>(QString::number(IDC_OPT_LASER_SENSOR)))
          sensor->setCurrentIndex(0);
      } else {
        LevelControl->setChecked(false);
      }
    }
  }
  // Read from the box and not from the argument, since the branches above may have cleared the
  // tick: on can be true while 0 is the value to store.
  o.IsLdLevelLaser = LevelControl->isChecked() ? 1 : 0;
  FillControls(FILL_ENABLE);
}

void COptLaserDlg::OnDivider(int axis) {
  TOptions& o = XOptionsEdit;
  const int steps[3] = {o.StepX, o.StepY, o.StepZ};
  ChooseToolDivider(this, findChild<CLightButton*>(QString::number(kLaserDividers[axis])), axis,
                    o.BoardIC, o.DriveIC, steps[axis], o.HStepLaser, o.HStep);
}

// Works on a copy of the engraving dividers, so the choice for the sensor leaves HStepLaser alone.
// The copy's Z place starts with the sensor's code if that is valid, else with the engraving's own
// Z code. The result goes back to HStepLaserZ_Ld only if the menu reports a choice.
void COptLaserDlg::OnSensorDivider() {
  TOptions& o = XOptionsEdit;
  int word = o.HStepLaser;
  if (IsValidDividerCode(o.HStepLaserZ_Ld)) SetAxisNibble(word, AXIS_Z, o.HStepLaserZ_Ld);
  if (ChooseToolDivider(this, findChild<CLightButton*>(QString::number(IDC_LASER_LD_DIV)), AXIS_Z,
                        o.BoardIC, o.DriveIC, o.StepZ, word, o.HStep))
    o.HStepLaserZ_Ld = GetAxisNibble(word, AXIS_Z);
}

void COptLaserDlg::accept() {
  const TPageRefusal r = ReadLaserPage(XOptionsEdit, ReadPageState(this), Inches());
  // Comes before the refusal test on purpose: the speeds taken are shown even when another field
  // is refused and the page stays open.
  ShowPageState(this, LaserSpeedsTaken(XOptionsEdit, r, Inches()));
  if (r) {
    Refuse(findChild<QWidget*>(QString::number(r.Control)), r.RangeMin, r.RangeMax);
    return;
  }
  // After a correction the page is filled again and stays open, so the user sees the corrected
  // values and has to confirm them with another OK.
  if (CorrectGroups(XOptionsEdit, OG_LASER)) {
    FillControls(FILL_ENABLE | FILL_VALUES);
    return;
  }
  COptPage::accept();
}

void COptLaserDlg::OnReset() {
  if (!AskReset()) return;
  TOptions& o = XOptionsEdit;
  SetCfgGroupDefaults(o, OG_LASER);
  // The reset may have replaced HStepLaser, so while laser engraving is on the shared
  // gToolShiftDiff is worked out again from the two divider words. This comes after the defaults,
  // or it would describe the old dividers.
  if (o.IsLaserEngrave) GetAxisShiftDiff(o.HStep, o.HStepLaser, gToolShiftDiff);
  // The result is not needed: the page is filled again and stays open whether or not something was
  // corrected.
  CorrectGroups(o, OG_LASER);
  FillControls(FILL_ENABLE | FILL_VALUES);
}

void OpenLaserPage(CDlgOptions& dlg) {
  COptLaserDlg page(dlg);
  page.exec();
}
