/*
 * Edits the frequency inverter settings on Opt, a private copy of the options, so Cancel has
 * nothing to undo. UpdateControls carries data from Opt to the widgets, and GatherInvModel carries
 * it back into the model that CurInvModel names; a refusal goes through ShowRefusal and keeps the
 * page open on the same model. When another model is chosen, the gather must therefore come before
 * CurInvModel changes, and UpdateControls after it. OpenInverterPage copies Opt to XOptionsEdit
 * once the page is accepted.
 */
#include "options/ui/opt_spindle_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/ui/numbered_widget.h"
#include "options/cfg_check.h"
#include "options/cfg_group_defaults.h"
#include "options/inverter_page.h"
#include "options/opt_page_format.h"
#include "options/options_edit.h"
#include "options/ui/inv_model_name_dlg.h"
#include "options/ui/opt_page_table.h"
#include "options/ui/page_rows.h"

namespace {

constexpr int kInvResetId = 3;
constexpr int kInvNotForBoardK = 1219;
constexpr int kBoardFamilyK = 0;

QLineEdit* NewCommand(QWidget* parent, int id) { return Numbered(new QLineEdit(parent), id); }

// "caption | field" rows of command fields.
void AddCommandRow(QGridLayout* g, int row, int id, const char* caption) {
  QWidget* parent = g->parentWidget();
  g->addWidget(NewLabel(parent, caption), row, 0);
  g->addWidget(NewCommand(parent, id), row, 1);
}

}  // namespace

COptSpindleDlg::COptSpindleDlg(CDlgOptions& options)
    : COptPage(options, INV_PAGE_ID, OPTDIF_INVERTER), Opt(XOptionsEdit) {
  setWindowTitle("Frequency Inverter");
  auto* top = new QVBoxLayout(this);
  Active = Numbered(new QCheckBox("Active", this), IDC_INV_ACTIVE);
  top->addWidget(Active);
  // One parent for everything the inverter switch governs, so EnableControls can grey it with a
  // single call while Active stays usable.
  Body = new QWidget(this);
  top->addWidget(Body);
  auto* body = new QVBoxLayout(Body);
  body->setContentsMargins(0, 0, 0, 0);

  auto* modelRow = new QHBoxLayout;
  body->addLayout(modelRow);
  modelRow->addWidget(NewLabel(Body, "Model:", IDC_INV_MODEL_LABEL));
  Models = Numbered(new QComboBox(Body), IDC_INV_MODEL);
  Models->setMinimumContentsLength(24);
  modelRow->addWidget(Models, 1);
  for (const auto& [id, text] : {std::pair{IDC_INV_ADD, "Add"}, std::pair{IDC_INV_EDIT, "Edit"},
                                 std::pair{IDC_INV_DELETE, "Delete"}}) {
    auto* b = Numbered(new QPushButton(text, Body), id);
    // Without this, Enter could press one of these buttons instead of OK.
    b->setAutoDefault(false);
    modelRow->addWidget(b);
  }

  auto* columns = new QHBoxLayout;
  body->addLayout(columns);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left);
  columns->addLayout(right);

  auto* common = new QGroupBox("1. Common settings:", Body);
  auto* cg = new QGridLayout(common);
  AddEditRow(cg, 0, IDC_INV_FREQUENCY, "Frequency:", "rpm");
  cg->addWidget(NewLabel(common, "Direction:", IDC_INV_DIRECTION_LABEL), 1, 0);
  auto* direction = Numbered(new QComboBox(common), IDC_INV_DIRECTION);
  direction->addItems({"cw", "ccw"});
  cg->addWidget(direction, 1, 1);
  cg->addWidget(NewLabel(common, "Fmin..max:"), 2, 0);
  auto* range = new QHBoxLayout;
  range->addWidget(Numbered(new CLstEdit(common), IDC_INV_FMIN));
  range->addWidget(Numbered(new CLstEdit(common), IDC_INV_FMAX));
  cg->addLayout(range, 2, 1);
  Range = NewLabel(common, {}, IDC_INV_RANGE);
  cg->addWidget(Range, 2, 2);
  AddEditRow(cg, 3, IDC_INV_K_F1, "K_F1:");
  Request = Numbered(new QCheckBox("Request time:", common), IDC_INV_REQUEST);
  cg->addWidget(Request, 4, 0);
  cg->addWidget(Numbered(new CLstEdit(common), IDC_INV_REQUEST_TIME), 4, 1);
  cg->addWidget(NewLabel(common, "ms"), 4, 2);
  CurrentCtl = Numbered(new QCheckBox("Current control:", common), IDC_INV_CURRENT_CTL);
  cg->addWidget(CurrentCtl, 5, 0);
  cg->addWidget(Numbered(new CLstEdit(common), IDC_INV_CURRENT_LEVEL), 5, 1);
  cg->addWidget(NewLabel(common, "%"), 5, 2);
  cg->addWidget(Numbered(new QCheckBox("Write current to file", common), IDC_INV_WRITE_FILE), 6, 0,
                1, 3);
  left->addWidget(common);

  auto* link = new QGroupBox("2. Modbus / RS-485 link settings:", Body);
  auto* lg = new QGridLayout(link);
  AddEditRow(lg, 0, IDC_INV_SPEED, "Speed:", "baud");
  lg->addWidget(NewLabel(link, "Format:", IDC_INV_FORMAT_LABEL), 1, 0);
  auto* format = Numbered(new QComboBox(link), IDC_INV_FORMAT);
  format->addItems(
      {"8 bit, even, 1 stop", "8 bit, odd, 1 stop", "8 bit, no, 1 stop", "8 bit, no, 2 stop"});
  lg->addWidget(format, 1, 1, 1, 2);
  AddEditRow(lg, 2, IDC_INV_ADDRESS, "Address:");
  AddEditRow(lg, 3, IDC_INV_TIMEOUT, "Timeout:", "ms");
  AddEditRow(lg, 4, IDC_INV_FN03, "FN03_NSZ:");
  AddEditRow(lg, 5, IDC_INV_RETRIES, "Retries:");
  left->addWidget(link);

  auto* manual = new QGroupBox("3. Manual setting commands:", Body);
  auto* mg = new QVBoxLayout(manual);
  mg->addWidget(Numbered(new QPlainTextEdit(manual), IDC_INV_MANUAL));
  left->addWidget(manual);

  auto* init = new QGroupBox("4. Initialization commands:", Body);
  auto* ig = new QVBoxLayout(init);
  ig->addWidget(Numbered(new QPlainTextEdit(init), IDC_INV_INIT));
  right->addWidget(init);

  auto* control = new QGroupBox("5. Control commands:", Body);
  auto* kg = new QGridLayout(control);
  AddCommandRow(kg, 0, IDC_INV_START_CW, "Start CW:");
  AddCommandRow(kg, 1, IDC_INV_START_CCW, "Start CCW:");
  AddCommandRow(kg, 2, IDC_INV_STOP, "Stop:");
  AddCommandRow(kg, 3, IDC_INV_SET_F, "Set F:");
  AddCommandRow(kg, 4, IDC_INV_RESET_FAULT, "Reset fault:");
  right->addWidget(control);

  auto* status = new QGroupBox("6. Status reading commands:", Body);
  auto* sg = new QGridLayout(status);
  AddCommandRow(sg, 0, IDC_INV_ERROR_CODE, "Error code:");
  AddCommandRow(sg, 1, IDC_INV_READ_F, "Frequancy:");
  AddCommandRow(sg, 2, IDC_INV_READ_CURRENT, "Current:");
  right->addWidget(status);

  auto* buttons = new QHBoxLayout;
  top->addLayout(buttons);
  connect(AddButtons(buttons, kInvResetId), &QPushButton::clicked, this, &COptSpindleDlg::OnReset);
  for (const TPageEdit& e : InvPageEdits())
    ApplyPageEdit(findChild<CLstEdit*>(QString::number(e.Control)), e);

  auto button = [this](int id) { return findChild<QPushButton*>(QString::number(id)); };
  connect(button(IDC_INV_ADD), &QPushButton::clicked, this, &COptSpindleDlg::OnAddModel);
  connect(button(IDC_INV_EDIT), &QPushButton::clicked, this, &COptSpindleDlg::OnEditModel);
  connect(button(IDC_INV_DELETE), &QPushButton::clicked, this, &COptSpindleDlg::OnDeleteModel);
  // The signals activated and clicked report the user's actions only, so filling the combo box or
  // setting a check box from code does not run these handlers again.
  connect(Models, &QComboBox::activated, this, &COptSpindleDlg::OnModelSelChange);
  connect(Active, &QCheckBox::clicked, this, &COptSpindleDlg::OnActive);
  connect(Request, &QCheckBox::clicked, this, [this] { UpdateControls(UPD_REQUEST); });
  for (int id : {IDC_INV_FMIN, IDC_INV_FMAX, IDC_INV_K_F1})
    connect(findChild<QLineEdit*>(QString::number(id)), &QLineEdit::textChanged, this,
            &COptSpindleDlg::OnFreqRangeChange);

  // Has to come after all the controls are made, because the fill looks them up by number and uses
  // the member pointers.
  UpdateControls(UPD_ALL);
  PaintPageMarks(this, InvPageMarks(), DifBits(), HighlightColor());
}

// Shows the parts of Opt that the bits name and then renews the enabled states, whatever the bits.
// The request part comes after the model part, so with UPD_ALL it judges the request box as the
// model has just set it.
void COptSpindleDlg::UpdateControls(unsigned bits) {
  if (bits & UPD_SWITCHES) {
    TPageState s;
    s.Choices[IDC_INV_ACTIVE] = Opt.IsSpndCtl != 0;
    s.Choices[IDC_INV_WRITE_FILE] = Opt.IsSpndACtlWriteFile != 0;
    ShowPageState(this, s);
  }
  if (bits & UPD_MODEL) {
    Models->clear();
    for (int i = 0; i < Opt.NInvModel && i < MAX_INV_MODELS; ++i)
      Models->addItem(QString::fromStdString(InvModelLine(Opt, i)));
    // Index -1 leaves the combo box without a selection when the list is empty.
    Models->setCurrentIndex(Opt.NInvModel > 0 ? Opt.CurInvModel : -1);
    ShowPageState(this, InvPageFill(Opt));
    // Called directly because setting an unchanged text sends no textChanged, and the range label
    // would then keep its old contents.
    OnFreqRangeChange();
  }
  // Current control cannot stay on without the request time, so clearing Request clears it as
  // well. Setting Request again does not turn it back on.
  if ((bits & UPD_REQUEST) && !Request->isChecked()) CurrentCtl->setChecked(false);
  EnableControls();
}

// Takes the inverter switch from Opt, not from the check box, so IsSpndCtl has to be set before
// the call. The two inner controls can be set even while Body is disabled: Qt greys them with
// their parent and shows their own state once it is enabled.
void COptSpindleDlg::EnableControls() {
  Body->setEnabled(Opt.IsSpndCtl != 0);
  const bool current = Request->isChecked();
  CurrentCtl->setEnabled(current);
  findChild<QWidget*>(QString::number(IDC_INV_CURRENT_LEVEL))->setEnabled(current);
}

// Tells the user why GatherInvPage refused and leads to the field in r.Control. That number has to
// belong to a control of this page, since the focus is set through the pointer found for it.
void COptSpindleDlg::ShowRefusal(const TPageRefusal& r) {
  QWidget* field = findChild<QWidget*>(QString::number(r.Control));
  switch (r.Message) {
    // The inverter model decides what its fields accept, not the arrows: the field is named only.
    case MSG_WRONG_VALUE: Refuse(field, 0, 0, false); return;
    case MSG_INV_TOO_MANY_INIT: {
      char text[256];
      // The message text is a format string that takes INV_INIT_ITEMS; snprintf cuts a longer
      // result to 255 characters.
      std::snprintf(text, sizeof text, LoadStr(MSG_INV_TOO_MANY_INIT).c_str(), INV_INIT_ITEMS);
      ErrorWinStr(text, STR_CAPTION_ERROR);
      break;
    }
    case MSG_INV_NO_CURRENT_REG:
      // Cleared before the message, so the box is already off on the next try.
      CurrentCtl->setChecked(false);
      ErrorWinId(r.Message, STR_CAPTION_ERROR);
      break;
    default: ErrorWinId(r.Message, STR_CAPTION_ERROR); break;
  }
  field->setFocus();
}

// Takes the page into Opt and reports whether that worked. The flag ok is true from accept and
// false from a model change, and is handed on to GatherInvPage. A TPageRefusal tests true when
// something was refused.
bool COptSpindleDlg::GatherInvModel(bool ok) {
  const TPageRefusal r = GatherInvPage(Opt, ReadPageState(this), ok);
  if (!r) return true;
  ShowRefusal(r);
  return false;
}

void COptSpindleDlg::accept() {
  if (!GatherInvModel(true)) return;
  COptPage::accept();
}

// The combo box has already moved when this runs but CurInvModel has not, so the gather still
// stores the fields into the model being left. Going from model 0 to 2, the fields go into model
// 0, CurInvModel becomes 2 and the page is filled from model 2.
void COptSpindleDlg::OnModelSelChange(int index) {
  if (!GatherInvModel(false)) {
    // Puts the selection back on the model whose fields are still shown.
    Models->setCurrentIndex(Opt.CurInvModel);
    return;
  }
  if (index >= 0 && index < Opt.NInvModel && index != Opt.CurInvModel) {
    Opt.CurInvModel = index;
    UpdateControls(UPD_MODEL);
  }
}

void COptSpindleDlg::OnAddModel() {
  // The limit is checked before the name is asked, so the user does not type one in vain.
  if (Opt.NInvModel >= MAX_INV_MODELS) {
    ErrorWinId(MSG_INV_LIST_FULL, STR_CAPTION_WARNING);
    return;
  }
  CInvModelNameDlg dlg(this, Opt, true);
  if (dlg.exec() != QDialog::Accepted) return;
  AddInvModel(Opt, dlg.Name(), dlg.Manuf());
  UpdateControls(UPD_MODEL);
}

void COptSpindleDlg::OnEditModel() {
  // An empty list has no model to rename.
  if (Opt.NInvModel <= 0) return;
  CInvModelNameDlg dlg(this, Opt, false);
  if (dlg.exec() != QDialog::Accepted) return;
  TInvModelEntry& e = Opt.InvModels[static_cast<size_t>(Opt.CurInvModel)];
  e.Name = dlg.Name();
  e.Manuf = dlg.Manuf();
  UpdateControls(UPD_MODEL);
}

void COptSpindleDlg::OnDeleteModel() {
  // MB_DEFBUTTON2 makes No the default, so a stray Enter does not delete.
  if (YesNoDialogId(MSG_INV_ASK_DELETE, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return;
  DeleteInvModel(Opt);
  UpdateControls(UPD_MODEL);
}

void COptSpindleDlg::OnReset() {
  if (!AskReset()) return;
  // Only the inverter group of the copy is reset; XOptionsEdit gets the defaults when the page is
  // accepted.
  SetCfgGroupDefaults(Opt, OG_INVERTER);
  UpdateControls(UPD_ALL);
}

// Follows the user's click on Active. With BoardIC 0 the box is cleared and IsSpndCtl zeroed
// before the warning, so both already agree while it is open; the assignment after the test then
// reads the cleared box and stores 0 again. With another BoardIC it stores the box's new state.
void COptSpindleDlg::OnActive() {
  if (Opt.BoardIC == kBoardFamilyK) {
    Active->setChecked(false);
    Opt.IsSpndCtl = 0;
    ErrorWinId(kInvNotForBoardK, STR_CAPTION_WARNING);
  }
  Opt.IsSpndCtl = Active->isChecked() ? 1 : 0;
  EnableControls();
}

// Works from the raw text of the two fields, not from Opt, so the label follows the typing before
// anything is gathered.
void COptSpindleDlg::OnFreqRangeChange() {
  const auto text = [this](int id) {
    return findChild<QLineEdit*>(QString::number(id))->text().toStdString();
  };
  Range->setText(QString::fromStdString(InvRangeText(text(IDC_INV_FMIN), text(IDC_INV_FMAX))));
}

void OpenInverterPage(CDlgOptions& dlg) {
  COptSpindleDlg page(dlg);
  // Replaces the whole record, not just the inverter part, so a change made to XOptionsEdit while
  // the page was open would be lost.
  if (page.exec() == QDialog::Accepted) XOptionsEdit = page.Copy();
}
