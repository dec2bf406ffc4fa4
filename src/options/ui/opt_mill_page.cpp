/*
 * Builds the milling page and moves its values between the controls and XOptionsEdit, with the
 * tool height sensor handled apart from the rest. SetToolSensorType fits labels, arrows and
 * enabled state to the sensor type in the record, and FillToolSensor writes the sensor's values; a
 * change of type runs both and leaves the other fields alone. accept reads the page, has the
 * milling group checked, puts the edit copy into force and then, in milling mode, renews the
 * listing if the font size changed.
 */
#include "options/ui/opt_mill_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/ui/numbered_widget.h"
#include "document/seams/mill_view_services.h"
#include "options/cfg_check.h"
#include "options/cfg_group_defaults.h"
#include "options/mill_page_fields.h"
#include "options/opt_page_format.h"
#include "options/options_edit.h"
#include "options/ui/opt_page_table.h"
#include "options/ui/page_rows.h"
#include "toolpath/services/cur_mill_line.h"

namespace {

constexpr int kMillTemplate = 445, kMillResetId = 3;
constexpr int kMillNotForBoardK = 1219;
constexpr int kMillViewRefreshAll = 253;
constexpr int kSensorZFeedLabel = 2106;

QString MillText(int id) { return QString::fromStdString(LoadStr(id)); }

}  // namespace

COptMillDlg::COptMillDlg(CDlgOptions& options) : COptPage(options, kMillTemplate, OPTDIF_MILL) {
  setWindowTitle("Milling");
  const bool in = Inches();
  // The label's number is also the key to its unit text: MillPageUnitText turns it into a string
  // number for the unit system in use.
  auto unit = [in](int label) { return MillText(MillPageUnitText(label, in)); };
  auto* top = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  top->addLayout(g);
  int row = 0;
  AddEditRow(g, row++, IDC_MILL_FEED, "Default feed:", unit(2044), 2044);
  AddEditRow(g, row++, IDC_MILL_FAST_FEED, "Default fast feed:", unit(2045), 2045);
  AddEditRow(g, row++, IDC_MILL_SPINDLE_ACCEL, "Spindle acceleration:", "sec");
  AddEditRow(g, row++, IDC_MILL_AUTOSAVE, "Tool pos. autosave time:", "sec");
  AddEditRow(g, row++, IDC_MILL_FONT, "Font size:");
  g->addWidget(NewLabel(this, "Drive mapping:"), row, 0);
  auto* map = Numbered(new QLineEdit(this), IDC_MILL_DRIVE_MAP);
  map->setMaxLength(3);
  g->addWidget(map, row++, 1);
  AddEditRow(g, row++, IDC_MILL_DIR_DELAY, "Change direction delay:", "ms");
  FastPlunge = Numbered(new QCheckBox("Fast plunge Z:", this), IDC_MILL_FAST_PLUNGE);
  // The check box stands in the caption's column, with its gap field and unit beside it, so row
  // moves on only with the last of the three.
  g->addWidget(FastPlunge, row, 0);
  g->addWidget(Numbered(new CLstEdit(this), IDC_MILL_PLUNGE_GAP), row, 1);
  g->addWidget(NewLabel(this, unit(1636), 1636), row++, 2);
  g->addWidget(Numbered(new QCheckBox("Return to WPZ when finished", this), IDC_MILL_RET_WZERO),
               row++, 0, 1, 3);
  g->addWidget(Numbered(new QCheckBox("Stop spindle when paused", this), IDC_MILL_PAUSE_STOP),
               row++, 0, 1, 3);
  AddEditRow(g, row++, IDC_MILL_Z_DOWN_HEIGHT,
             "Z height position to continue interrupted milling:", unit(2043), 2043);

  auto* level = new QGroupBox("Level sensor offset by tool tip:", this);
  auto* lg = new QGridLayout(level);
  AddEditRow(lg, 0, IDC_MILL_SCAN_OFS_X, "X:", unit(1959), 1959);
  AddEditRow(lg, 1, IDC_MILL_SCAN_OFS_Y, "Y:");
  top->addWidget(level);
  auto* contour = new QHBoxLayout;
  contour->addWidget(NewLabel(this, "Contour type:"));
  auto* contourType = Numbered(new QComboBox(this), IDC_MILL_CONTOUR_TYPE);
  contourType->addItem(MillText(1033));
  // The second entry's text depends on the record and is chosen once, when the page is made.
  contourType->addItem(MillText(MillContourTipText(XOptionsEdit)));
  contour->addWidget(contourType);
  top->addLayout(contour);

  auto* sensor = new QGroupBox("Tool height sensor", this);
  auto* sg = new QGridLayout(sensor);
  sg->addWidget(NewLabel(this, "Type:", IDC_MILL_SENSOR_TYPE_LABEL), 0, 0);
  SensorType = Numbered(new QComboBox(this), IDC_MILL_SENSOR_TYPE);
  // The entry's index is handed on as the sensor type, and MILL_SENSOR_OFF is used as an index in
  // turn, so the order of the entries must match the type numbers.
  SensorType->addItems({"off", "pressing (for stone)", "contact"});
  sg->addWidget(SensorType, 0, 1);
  // Made without text, as the caption depends on the sensor type; SetToolSensorType supplies it,
  // and that of the second field below.
  sg->addWidget(NewLabel(this, {}, IDC_MILL_SENSOR_A_LABEL), 1, 0);
  sg->addWidget(Numbered(new CLstEdit(this), IDC_MILL_SENSOR_A), 1, 1);
  sg->addWidget(NewLabel(this, unit(1963), 1963), 1, 2);
  sg->addWidget(NewLabel(this, {}, IDC_MILL_SENSOR_B_LABEL), 2, 0);
  sg->addWidget(Numbered(new CLstEdit(this), IDC_MILL_SENSOR_B), 2, 1);
  sg->addWidget(NewLabel(this, "Z down feed:", kSensorZFeedLabel), 3, 0);
  sg->addWidget(Numbered(new CLstEdit(this), IDC_MILL_Z_DOWN_FEED), 3, 1);
  sg->addWidget(NewLabel(this, unit(2104), 2104), 3, 2);
  top->addWidget(sensor);
  top->addWidget(Numbered(new QCheckBox("Auto check deep dives when toolpath file is opened", this),
                          IDC_MILL_AUTO_CHECK));
  auto* buttons = new QHBoxLayout;
  top->addLayout(buttons);
  connect(AddButtons(buttons, kMillResetId), &QPushButton::clicked, this, &COptMillDlg::OnReset);
  // toggled, unlike clicked, is also sent when the code changes the tick, so the gap field follows
  // a refill as well as the user.
  connect(FastPlunge, &QCheckBox::toggled, this, [this](bool on) {
    findChild<QWidget*>(QString::number(IDC_MILL_PLUNGE_GAP))->setEnabled(on);
  });
  connect(SensorType, &QComboBox::activated, this, &COptMillDlg::OnSensorTypeChange);

  // Fits the labels and arrows to the stored sensor type before the values are filled in.
  SetToolSensorType();
  FillControls();
  PaintPageMarks(this, MillPageMarks(), DifBits(), HighlightColor());
}

// Reads the type from the record, not from the combo box, so a new type must be stored before this
// is called. The arrows are set again for the whole list of MillPageEdits, not just for the
// sensor's fields.
void COptMillDlg::SetToolSensorType() {
  const TOptions& o = XOptionsEdit;
  const auto [a, b] = MillSensorLabels(o.MillSwToolType);
  findChild<QLabel*>(QString::number(IDC_MILL_SENSOR_A_LABEL))->setText(MillText(a));
  findChild<QLabel*>(QString::number(IDC_MILL_SENSOR_B_LABEL))->setText(MillText(b));
  for (const TPageEdit& e : MillPageEdits(o, Inches()))
    ApplyPageEdit(findChild<CLstEdit*>(QString::number(e.Control)), e);
  // The type box is not in the list below: it has to stay usable with the sensor off, or the
  // sensor could not be switched on again.
  const bool on = o.MillSwToolType != MILL_SENSOR_OFF;
  for (int id : std::initializer_list<int>{IDC_MILL_SENSOR_A_LABEL, IDC_MILL_SENSOR_A,
                                           IDC_MILL_SENSOR_B_LABEL, IDC_MILL_SENSOR_B, 1963,
                                           kSensorZFeedLabel, IDC_MILL_Z_DOWN_FEED, 2104})
    findChild<QWidget*>(QString::number(id))->setEnabled(on);
}

// Shows the sensor's part alone, so that a change of type does not overwrite text typed into the
// other fields.
void COptMillDlg::FillToolSensor() {
  TPageState s;
  FillMillSensor(XOptionsEdit, Inches(), s);
  ShowPageState(this, s);
}

void COptMillDlg::FillControls() {
  ShowPageState(this, MillPageFill(XOptionsEdit, Inches()));
  // Set here as well as by the toggled signal, which is not sent when the tick does not change: a
  // new box is unticked, so an option of 0 would otherwise leave the gap field enabled on opening.
  findChild<QWidget*>(QString::number(IDC_MILL_PLUNGE_GAP))
      ->setEnabled(XOptionsEdit.IsMillFastZPlunge != 0);
  // The drive mapping can be edited only while IsRareOff is 0.
  findChild<QWidget*>(QString::number(IDC_MILL_DRIVE_MAP))->setEnabled(XOptionsEdit.IsRareOff == 0);
  FillToolSensor();
}

// A type that is refused puts the box back to off and shows a warning. Labels and values are then
// taken from the record in both cases, so they agree with what is stored and not with what was
// clicked. setCurrentIndex does not send activated, so this handler is not entered again.
void COptMillDlg::OnSensorTypeChange(int index) {
  if (!ChooseMillSensorType(XOptionsEdit, index)) {
    SensorType->setCurrentIndex(MILL_SENSOR_OFF);
    ErrorWinId(kMillNotForBoardK, STR_CAPTION_WARNING);
  }
  SetToolSensorType();
  FillToolSensor();
}

void COptMillDlg::accept() {
  bool fontChanged = false;
  const TPageRefusal r = ReadMillPage(XOptionsEdit, ReadPageState(this), Inches(), fontChanged);
  if (r) {
    Refuse(findChild<QWidget*>(QString::number(r.Control)), r.RangeMin, r.RangeMax);
    return;
  }
  // Kept across several presses of OK. If the size goes from 10 to 12 and the group check then
  // holds the page open, 12 is already in the edit copy, so the next reading may find no change,
  // yet the listing still needs its new font.
  FontChanged = FontChanged || fontChanged;
  if (CorrectGroups(XOptionsEdit, OG_MILL)) {
    FillControls();
    return;
  }
  // The options in force take the whole edit copy, whatever the Options dialog ends with.
  ApplyOptionsEdit();
  // Tested after ApplyOptionsEdit, so the mode and the font are those now in force. In other modes
  // there is no listing to renew.
  if (XOptions.Mode == MD_MILL && FontChanged) {
    MillViewServices().RenewListingFont();
    SetCurMillLine(0);
    if (gMainFrame) gMainFrame->RedrawMainView(kMillViewRefreshAll);
  }
  COptPage::accept();
}

void COptMillDlg::OnReset() {
  if (!AskReset()) return;
  // Taken before the defaults overwrite the record, for the comparison after the reset: 12 against
  // a default of 10 counts as a change, 10 against 10 does not.
  const int font = XOptionsEdit.MillFontSize;
  SetCfgGroupDefaults(XOptionsEdit, OG_MILL);
  CorrectGroups(XOptionsEdit, OG_MILL);
  FillControls();
  FontChanged = XOptionsEdit.MillFontSize != font;
  // The defaults may have brought another sensor type, and FillControls writes values without
  // touching the sensor's labels, arrows or enabled state.
  SetToolSensorType();
}

void OpenMillPage(CDlgOptions& dlg) {
  COptMillDlg page(dlg);
  page.exec();
}
