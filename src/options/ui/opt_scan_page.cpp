/*
 * Edits the relief scanner's settings directly in XOptionsEdit. The constructor builds the rows,
 * sets up the edits from ScanPageEdits and fills them through Refill; from then on their text
 * reaches the record only through ParseField, which accept runs over kScanPageOrder. The STL file
 * type is the exception: its combo box is read only at the end of a successful accept.
 */
#include "options/ui/opt_scan_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/ui/numbered_widget.h"
#include "options/cfg_check.h"
#include "options/cfg_group_defaults.h"
#include "options/opt_page_format.h"
#include "options/scan_page_fields.h"
#include "options/ui/opt_page_table.h"
#include "options/ui/page_rows.h"

namespace {

constexpr int kScanTemplate = 265, kScanResetId = 3;

QString ScanUnitText(int label, bool inches) {
  return QString::fromStdString(LoadStr(ScanPageUnitText(label, inches)));
}

}  // namespace

COptSurfDlg::COptSurfDlg(CDlgOptions& options) : COptPage(options, kScanTemplate, OPTDIF_SCAN3D) {
  setWindowTitle("3D scaner options");
  const bool in = Inches();
  auto* top = new QVBoxLayout(this);
  auto* laser = new QGroupBox("Laser scan sensor", this);
  auto* lg = new QGridLayout(laser);
  AddEditRow(lg, 0, IDC_SCAN_LD_UNIT, "Measurement unit:", "mkm");
  top->addWidget(laser);
  auto* common = new QGridLayout;
  AddEditRow(common, 0, IDC_SCAN_SECTORS, "Void area interpolation:", "sectors");
  AddEditRow(common, 1, IDC_SCAN_FILTER, "Number of filtering cycles:", "(0 - off)");
  top->addLayout(common);
  // The touch sensor's values are shown and checked but not edited here.
  auto* touch = new QGroupBox("Touch scan sensor", this);
  auto* tg = new QGridLayout(touch);
  AddEditRow(tg, 0, IDC_SCAN_PHI, "Interpolate:", "dgr");
  AddEditRow(tg, 1, IDC_SCAN_Z_UP, "Z auto-level:", ScanUnitText(IDC_SCAN_Z_UP_UNIT, in),
             IDC_SCAN_Z_UP_UNIT);
  AddEditRow(tg, 2, IDC_SCAN_VZ, "Z velocity:", ScanUnitText(IDC_SCAN_VZ_UNIT, in),
             IDC_SCAN_VZ_UNIT);
  AddEditRow(tg, 3, IDC_SCAN_R_TOUCH, "R touch limit:");
  // Disabling the group blocks input only; accept can still find these fields by number and check
  // their text.
  touch->setEnabled(false);
  top->addWidget(touch);
  auto* stl = new QGridLayout;
  stl->addWidget(NewLabel(this, "STL file type:"), 0, 0);
  StlType = Numbered(new QComboBox(this), IDC_SCAN_STL_TYPE);
  StlType->addItems({"Binary", "Text"});
  stl->addWidget(StlType, 0, 1);
  AddEditRow(stl, 1, IDC_SCAN_VOLUME, "Volume size:", "MByte");
  top->addLayout(stl);
  auto* buttons = new QHBoxLayout;
  top->addLayout(buttons);
  connect(AddButtons(buttons, kScanResetId), &QPushButton::clicked, this, &COptSurfDlg::OnReset);

  for (const TPageEdit& e : ScanPageEdits(in)) {
    // Controls are found by object name, which is the control's number as text, so each number in
    // ScanPageEdits must belong to a row made above.
    auto* edit = findChild<CLstEdit*>(QString::number(e.Control));
    CLstEdit::TCallback callback;
    if (e.Callback) {
      // The callback captures a copy of the number, because it runs long after the loop variable
      // is gone.
      const int control = e.Control;
      callback = [this, control](double, double, bool, bool) {
        ParseField(control);
        return 0;
      };
    }
    ApplyPageEdit(edit, e, callback);
  }
  StlType->setCurrentIndex(XOptionsEdit.ScanOpt.IsSurfStlTypeText ? 1 : 0);
  Refill();
  PaintPageMarks(this, ScanPageMarks(), DifBits(), HighlightColor());
}

void COptSurfDlg::Refill() {
  for (int control : kScanPageOrder) {
    findChild<QLineEdit*>(QString::number(control))
        ->setText(QString::fromStdString(ScanPageText(XOptionsEdit, control, Inches())));
  }
}

// The field is written back whether or not the read succeeded: a good entry comes back in the
// stored form, a refused one gives way to the value in the record.
bool COptSurfDlg::ParseField(int control) {
  auto* edit = findChild<QLineEdit*>(QString::number(control));
  const bool ok = ReadScanPageField(XOptionsEdit, control, edit->text().toStdString(), Inches());
  edit->setText(QString::fromStdString(ScanPageText(XOptionsEdit, control, Inches())));
  return ok;
}

void COptSurfDlg::accept() {
  for (int control : kScanPageOrder) {
    // The first refused field ends the pass and takes the focus. Fields before it are already
    // stored in XOptionsEdit.
    if (!ParseField(control)) {
      findChild<QWidget*>(QString::number(control))->setFocus();
      return;
    }
  }
  // A true result means values were changed to fit, so the page stays open to show them and needs
  // another OK.
  if (CorrectGroups(XOptionsEdit, OG_SCAN3D)) {
    Refill();
    return;
  }
  XOptionsEdit.ScanOpt.IsSurfStlTypeText = StlType->currentIndex() == 1 ? 1 : 0;
  COptPage::accept();
}

void COptSurfDlg::OnReset() {
  if (!AskReset()) return;
  SetCfgGroupDefaults(XOptionsEdit, OG_SCAN3D);
  // The defaults go through the same correction as typed values; its result can be ignored because
  // Refill follows either way.
  CorrectGroups(XOptionsEdit, OG_SCAN3D);
  Refill();
}

void OpenScannerPage(CDlgOptions& dlg) {
  COptSurfDlg page(dlg);
  page.exec();
}
