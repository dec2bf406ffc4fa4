/*
 * Shows the drawing conversion settings and stores them on OK. Two row tables describe the numeric
 * edits, while ranges, formats and unit kinds come from DxfOptFields(), matched by control number.
 * Values travel as a TDxfOptForm: built from XOptions and put on screen by ShowForm, then
 * collected by ReadForm and passed to StoreDxfOptForm. The display unit and the layers-by-colour
 * offer are fixed at construction and go into each conversion, so both directions use the same
 * pair. Conversions reach the dialog through the IDxfOptDlg object that InstallDxfOptDlg
 * registers.
 */
#include "toolpath/ui/dxf_opt_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "common/ui/ok_cancel_reset.h"
#include "toolpath/dxf_convert/dxf_opt_services.h"

namespace {

// The label of each numeric edit and its unit label: numbered where the unit follows the
// display unit (lengths and feeds), else a fixed text.
struct TDxfOptRow {
  // Edit is both the control number and the key into DxfOptFields(). A UnitId of 0 leaves the unit
  // label without a number.
  int Edit;
  const char* Label;
  int UnitId;
  const char* FixedUnit;
};

constexpr TDxfOptRow kDxfOptRows[] = {
    {DXF_Z_EDIT, "1. Z depth: . . . . . . . . . . . . . . . . . .", DXF_Z_UNIT, nullptr},
    {DXF_ZFF_EDIT, "2. Z fast feed height: . . . . . . . . . . . .", DXF_ZFF_UNIT, nullptr},
    {DXF_F_EDIT, "3. Feed rate: . . . . . . . . . . . . . . . .", DXF_F_UNIT, nullptr},
    {DXF_FZ_EDIT, "4. Plunge rate: . . . . . . . . . . . . . . .", DXF_FZ_UNIT, nullptr},
    {DXF_S_EDIT, "5. Spindle speed: . . . . . . . . . . . . .", 0, "rpm"},
    {DXF_CONNECT_EDIT, "6. Connect primitives if L < . . . . . .", DXF_CONNECT_UNIT, nullptr},
};

// Kept apart from the rows above because the two combo boxes are placed between them in the grid.
constexpr TDxfOptRow kDxfOptDigitRows[] = {
    {DXF_NDIGITS_EDIT, "10. Float precision (position): . . . .", 0, "digits"},
    {DXF_NDIGITSF_EDIT, "11. Float precision (feed rate): . .", 0, "digits"},
};

// The list position is what the form carries as WpzPos, so reordering these texts would change the
// meaning of a stored choice.
const char* const kDxfOptAnchors[] = {"left top",     "left bottom",   "right top",
                                      "right bottom", "center",        "center top",
                                      "center left",  "center bottom", "center right"};

// Every row names an edit of DxfOptFields().
size_t DxfOptFieldIndex(int editId) {
  const auto& fields = DxfOptFields();
  size_t i = 0;
  while (i + 1 < fields.size() && fields[i].ControlId != editId) ++i;
  return i;
}

class CQtDxfOptDlg final : public IDxfOptDlg {
 public:
  int Run(bool offerLayersByColour) override { return RunDxfOptDlg(offerLayersByColour); }
};

// Registration keeps a pointer to this object, so it has to outlive any call; being a single
// static, it also has one address that UninstallDxfOptDlg can compare.
CQtDxfOptDlg& QtDxfOptDlg() {
  static CQtDxfOptDlg dlg;
  return dlg;
}

}  // namespace

CDlgDxfOpt::CDlgDxfOpt(bool offerLayersByColour, QWidget* parent)
    : QDialog(parent), OfferLayersByColour(offerLayersByColour), Inches(XOptions.IsInches != 0) {
  setObjectName(QString::number(DXF_OPT_DLG_ID));
  setWindowTitle("Vector conversion settings");
  setFont(QFont("Arial", 9));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const auto& fields = DxfOptFields();
  int row = 0;
  // Adds one line to the grid. The edit is stored under its field's index, not its row, because
  // the form's Edits are matched to the widgets by that index.
  const auto addEditRow = [&](const TDxfOptRow& r) {
    const size_t i = DxfOptFieldIndex(r.Edit);
    const TDxfOptField& field = fields[i];
    auto* edit = Numbered(new CLstEdit(this), r.Edit);
    const TNumberEditParams p = DxfOptEditParams(field, Inches);
    edit->SetParams(p.Options, p.Min, p.Max, p.Step, p.CtrlStep, p.Format);
    Edits[i] = edit;
    QString unit = r.FixedUnit;
    // Length and feed fields replace the row's text; for their rows the nullptr only leaves the
    // string empty until here.
    if (field.Unit == TDxfOptUnit::Length) unit = QString::fromStdString(DxfOptLengthUnit(Inches));
    if (field.Unit == TDxfOptUnit::Feed) unit = QString::fromStdString(DxfOptFeedUnit(Inches));
    auto* unitLabel = new QLabel(unit, this);
    if (r.UnitId != 0) Numbered(unitLabel, r.UnitId);
    grid->addWidget(new QLabel(r.Label, this), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(unitLabel, row, 2);
    ++row;
  };
  for (const TDxfOptRow& r : kDxfOptRows) addEditRow(r);

  WpzPos = Numbered(new QComboBox(this), DXF_WPZ_LIST);
  for (const char* anchor : kDxfOptAnchors) WpzPos->addItem(anchor);
  grid->addWidget(new QLabel("8. Workpiece zero pos.: . . . . . . .", this), row, 0);
  grid->addWidget(WpzPos, row++, 1, 1, 2);
  Units = Numbered(new QComboBox(this), DXF_UNITS_LIST);
  Units->addItem("millimeters");
  Units->addItem("inches");
  grid->addWidget(new QLabel("9. Measure units: . . . . . . . . . . . .", this), row, 0);
  grid->addWidget(Units, row++, 1, 1, 2);
  for (const TDxfOptRow& r : kDxfOptDigitRows) addEditRow(r);
  layout->addLayout(grid);

  Sort = Numbered(new QCheckBox("Sort objects", this), DXF_SORT_CHECK);
  G5 = Numbered(new QCheckBox("Save splines (G5-code)", this), DXF_G5_CHECK);
  OrigXY0 = Numbered(new QCheckBox("Set layer origin as in DXF-file", this), DXF_ORIG_CHECK);
  LyrColor = Numbered(new QCheckBox("Create layers by color", this), DXF_LYR_COLOR_CHECK);
  for (QCheckBox* box : {Sort, G5, OrigXY0, LyrColor}) layout->addWidget(box);
  // When layers by colour are not offered the box stays visible but cannot be changed.
  LyrColor->setEnabled(OfferLayersByColour);

  AddOkCancelResetRow(this, layout, DXF_RESET, [this] { OnReset(); });

  // Must follow the creation of all controls: Edits starts as null pointers and ShowForm writes
  // through each entry, so the two row tables together have to cover every field.
  ShowForm(DxfOptFormFrom(XOptions, Inches, OfferLayersByColour));
}

void CDlgDxfOpt::ShowForm(const TDxfOptForm& form) {
  for (size_t i = 0; i < Edits.size(); ++i)
    Edits[i]->setText(QString::fromStdString(form.Edits[i]));
  WpzPos->setCurrentIndex(form.WpzPos);
  Units->setCurrentIndex(form.Units);
  Sort->setChecked(form.Sort);
  G5->setChecked(form.G5);
  OrigXY0->setChecked(form.OrigXY0);
  LyrColor->setChecked(form.LyrColor);
}

// The counterpart of ShowForm: a setting added to one belongs in the other too, or OK would store
// the form's initial value instead of what is shown.
TDxfOptForm CDlgDxfOpt::ReadForm() const {
  TDxfOptForm form;
  for (size_t i = 0; i < Edits.size(); ++i) form.Edits[i] = Edits[i]->text().toStdString();
  form.WpzPos = WpzPos->currentIndex();
  form.Units = Units->currentIndex();
  form.Sort = Sort->isChecked();
  form.G5 = G5->isChecked();
  form.OrigXY0 = OrigXY0->isChecked();
  form.LyrColor = LyrColor->isChecked();
  return form;
}

void CDlgDxfOpt::OnReset() {
  // The form is rebuilt from XOptions after the reset; when the reset returns false, whatever was
  // typed stays on screen.
  if (ResetDxfOptions()) ShowForm(DxfOptFormFrom(XOptions, Inches, OfferLayersByColour));
}

void CDlgDxfOpt::accept() {
  // Receives the control number of a refused edit. The widgets bear their number as object name,
  // which is how findChild gets from it to the edit.
  int badControl = 0;
  switch (StoreDxfOptForm(ReadForm(), Inches, OfferLayersByColour, badControl)) {
    case TDxfOptStore::Stored: QDialog::accept(); return;
    case TDxfOptStore::WrongValue:
      if (auto* edit = findChild<CLstEdit*>(QString::number(badControl))) {
        edit->setFocus();
        edit->selectAll();
      }
      return;
    // The dialog stays open with the entries intact, so OK can be tried again.
    case TDxfOptStore::NotWritten: return;
  }
}

int RunDxfOptDlg(bool offerLayersByColour) {
  CDlgDxfOpt dlg(offerLayersByColour, QApplication::activeWindow());
  PlaceDialogOnFrame(&dlg);
  // Blocks until the dialog closes; every result other than Accepted, Esc included, counts as
  // cancel.
  return dlg.exec() == QDialog::Accepted ? DXF_OPT_OK : DXF_OPT_CANCEL;
}

void InstallDxfOptDlg() { SetDxfOptDlg(&QtDxfOptDlg()); }

// Compares addresses, so a different dialog registered in the meantime is left in place.
void UninstallDxfOptDlg() {
  if (&DxfOptDlg() == &QtDxfOptDlg()) SetDxfOptDlg(nullptr);
}
