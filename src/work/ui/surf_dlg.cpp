/*
 * Shows and edits the scan options in XOptions and the detail mask of gRelief; the edits are
 * rewritten from the stored values after each entry, so the panel holds no settings of its own. A
 * non-null MaskDlg means the Mask dialog is open and locks most of the panel: OnCreateMask sets it
 * and OnMaskDlgExit clears it. Mask results reach the panel through OnMaskApplied, which renews
 * the percentage, the picture and the 3D view. Handlers that change what may be pressed call
 * UpdateEnable themselves.
 */
#include "work/ui/surf_dlg.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "document/seams/view_services.h"
#include "link/wire/mx_codes.h"
#include "surface/export/relief_export.h"
#include "surface/relief/relief.h"
#include "surface/relief/surf_mask_worker.h"
#include "surface/relief_plan/start_relief_scan.h"
#include "trace/trace_kinds.h"
#include "work/relief_panel/detail_mask_load.h"
#include "work/start/process_start.h"
#include "work/ui/surf_mask_dlg.h"

namespace {

constexpr int kResetQuestionText = 260;
constexpr int kViewRenderPicture = 4;

void Invalidate3D() {
  if (gMainFrame) gMainFrame->Redraw3DView(false);
}

}  // namespace

CSurfDlg::CSurfDlg() : CToolDlg(PANEL_SURFACE, "3D Surface scanner") {
  auto* layout = new QGridLayout(this);
  ShowMask = Numbered(new QCheckBox("Show mask", this), IDC_SURF_SHOW_MASK);
  Percent = Numbered(new QLabel("(0.0%)", this), IDC_SURF_PERCENT);
  layout->addWidget(ShowMask, 0, 0);
  layout->addWidget(Percent, 0, 1);
  Create = Numbered(new QPushButton("Create...", this), IDC_SURF_CREATE_MASK);
  Open = Numbered(new QPushButton("Open...", this), IDC_SURF_OPEN_MASK);
  Save = Numbered(new QPushButton("Save...", this), IDC_SURF_SAVE);
  layout->addWidget(Create, 1, 0);
  layout->addWidget(Open, 1, 1);
  layout->addWidget(Save, 1, 2);
  layout->addWidget(new QLabel("Max Z move:", this), 2, 0);
  MaxZ = MakeEdit(IDC_SURF_MAX_Z, TSurfEdit::MaxZMove);
  layout->addWidget(MaxZ, 2, 1);
  layout->addWidget(new QLabel("Z velocity:", this), 3, 0);
  ZVelocity = MakeEdit(IDC_SURF_Z_VELOCITY, TSurfEdit::ZVelocity);
  layout->addWidget(ZVelocity, 3, 1);
  Start = Numbered(new QPushButton("Start...", this), IDC_SURF_START);
  Reset = Numbered(new QPushButton("Reset", this), IDC_SURF_RESET);
  layout->addWidget(Start, 4, 0);
  layout->addWidget(Reset, 4, 2);
  setWindowTitle("3D Surface scanner");
  AppendUnitsToTitle(this);
  UpdateTitleCount();
  // clicked comes from the user's action only, so the setChecked in Refresh does not run
  // OnShowMask again.
  connect(ShowMask, &QCheckBox::clicked, this, &CSurfDlg::OnShowMask);
  connect(Start, &QPushButton::clicked, this, &CSurfDlg::OnStart);
  connect(Reset, &QPushButton::clicked, this, &CSurfDlg::OnReset);
  connect(Open, &QPushButton::clicked, this, &CSurfDlg::OnOpenMask);
  connect(Create, &QPushButton::clicked, this, &CSurfDlg::OnCreateMask);
  connect(Save, &QPushButton::clicked, this, [] { SaveReliefBitmap(true); });
}

// The arrow range is kept in mm and divided by 25.4 for inches, so a limit of 50.8 mm becomes 2
// inches. Steps and formats are not converted: the rule has a separate set for each unit, which
// keeps the steps round.
CLstEdit* CSurfDlg::MakeEdit(int id, TSurfEdit edit) {
  auto* box = Numbered(new CLstEdit(this), id);
  const TSurfEditRule& rule = SurfEditRule(edit);
  const bool inches = XOptions.IsInches != 0;
  const double scale = inches ? 25.4 : 1.0;
  // The arrows stop at their own range and store the value as a typed one is stored.
  box->SetParams(NUMEDIT_STEP_KEYS, rule.ArrowMin / scale, rule.ArrowMax / scale,
                 inches ? rule.StepInch : rule.Step, inches ? rule.CtrlStepInch : rule.CtrlStep,
                 inches ? rule.FormatInch : rule.FormatMm,
                 [this, edit](double, double value, bool, bool) {
                   // The value is stored first and the box then rewritten from the store, so it
                   // shows what was really kept.
                   ApplySurfEditStep(edit, value);
                   ShowEdit(edit);
                   return 0;
                 });
  // Lets the panel see the box lose the focus, which is when eventFilter takes the typed text.
  box->installEventFilter(this);
  return box;
}

// Works from three states: busy relief work, an open Mask dialog and the relief's readiness.
// Making, loading and saving a mask need all three to be right, the two edits and Reset do not
// need a ready relief, and the mask box needs just a picture and no Mask dialog, so it stays
// usable while work is busy.
void CSurfDlg::UpdateEnable() {
  const bool maskDlgOpen = MaskDlg != nullptr;
  const bool busy = IsReliefWorkBusy();
  const bool hasPicture = HasReliefPicture();
  const bool free = !busy && !maskDlgOpen;
  const bool ready = IsReliefReady();
  Create->setEnabled(free && ready);
  Open->setEnabled(free && ready);
  Save->setEnabled(free && ready);
  Reset->setEnabled(free);
  MaxZ->setEnabled(free);
  ZVelocity->setEnabled(free);
  ShowMask->setEnabled(hasPicture && !maskDlgOpen);
  Percent->setEnabled(hasPicture && !maskDlgOpen);
  Start->setEnabled(CanStartReliefScan(maskDlgOpen));
}

void CSurfDlg::Refresh(int flags) {
  const auto bits = static_cast<unsigned>(flags);
  // The bits choose only the title and the two edits; the mask box and the percentage are renewed
  // on each call.
  if (bits & TOOL_REFRESH_TITLE) UpdateTitleCount();
  if (bits & SURF_REFRESH_MAX_Z) ShowEdit(TSurfEdit::MaxZMove);
  if (bits & SURF_REFRESH_Z_VELOCITY) ShowEdit(TSurfEdit::ZVelocity);
  ShowMask->setChecked(XOptions.ScanOpt.IsShowAlphaMask != 0);
  // A relief that is not open counts as 0 masked points.
  ShowScanProgress(gRelief.IsOpen() ? gRelief.NDetail : 0);
}

void CSurfDlg::ShowScanProgress(int detailPoints) {
  SetDlgItemTextIfChanged(this, IDC_SURF_PERCENT,
                          QString::fromStdString(DetailPercentText(detailPoints)));
}

void CSurfDlg::ShowEdit(TSurfEdit edit) {
  SetDlgItemTextIfChanged(this, edit == TSurfEdit::MaxZMove ? IDC_SURF_MAX_Z : IDC_SURF_Z_VELOCITY,
                          QString::fromStdString(FormatSurfEdit(edit)));
}

void CSurfDlg::ApplyEdit(int controlId) {
  // Other ids end here, among them the 0 that keyPressEvent sends when no child has the focus.
  if (controlId != IDC_SURF_MAX_Z && controlId != IDC_SURF_Z_VELOCITY) return;
  const TSurfEdit edit =
      controlId == IDC_SURF_MAX_Z ? TSurfEdit::MaxZMove : TSurfEdit::ZVelocity;
  CLstEdit* box = controlId == IDC_SURF_MAX_Z ? MaxZ : ZVelocity;
  ApplySurfEditText(edit, box->text().toStdString());
  // A refused value gives way to the stored one; a taken one shows in the edit's format.
  box->setText(QString::fromStdString(FormatSurfEdit(edit)));
}

void CSurfDlg::OnShowMask(bool on) {
  XOptions.ScanOpt.IsShowAlphaMask = on ? 1 : 0;
  UpdateEnable();
  ViewServices().UpdateView(kViewRenderPicture);
  Invalidate3D();
}

void CSurfDlg::OnStart() {
  if (!CanStartReliefScan(false)) return;
  // The machine is started only on a result of 1; with another result the panel is just refreshed.
  if (StartReliefScan() == 1) ProcessStartWork(MCMD_SURF, TR_NULL, -1, MINF_RDWPZPOS, 0);
  Refresh(static_cast<int>(TOOL_REFRESH_ALL));
  UpdateEnable();
}

void CSurfDlg::OnReset() {
  if (IsReliefWorkBusy()) return;
  // The second button, No, is the default, so Enter alone does not reset the options.
  if (YesNoDialogId(kResetQuestionText, STR_CAPTION_WARNING,
                    MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    return;
  ResetSurfPanelOptions();
  Refresh(static_cast<int>(TOOL_REFRESH_ALL));
  UpdateEnable();
  Invalidate3D();
}

void CSurfDlg::OnOpenMask() {
  if (LoadDetailMaskBmp()) ShowScanProgress(gRelief.NDetail);
}

// The worker is started by the Mask dialog and normally stopped in OnMaskDlgExit; a dialog still
// open here means that this has not happened.
CSurfDlg::~CSurfDlg() {
  if (MaskDlg) StopSurfMaskThread(gRelief, false);
}

void CSurfDlg::OnCreateMask() {
  // One Mask dialog at a time: a second one would restart the worker on the same relief and
  // overwrite the pointer to the first.
  if (MaskDlg || !IsReliefReady()) return;
  MaskDlg = new CSurfMaskDlg(window(), [this] { OnMaskApplied(); });
  // Exit, Esc and the window's close all end in finished, so the dialog is taken down in one
  // place.
  connect(MaskDlg, &QDialog::finished, this, &CSurfDlg::OnMaskDlgExit);
  MaskDlg->show();
  // Switches the mask on so that the edits can be seen; the Refresh below ticks the box to match.
  XOptions.ScanOpt.IsShowAlphaMask = 1;
  Refresh(static_cast<int>(TOOL_REFRESH_ALL));
  UpdateEnable();
  ViewServices().UpdateView(kViewRenderPicture);
}

// Takes the Mask dialog down in a fixed order: stop the worker, let go of the dialog, enable the
// panel, then collect the last result.
void CSurfDlg::OnMaskDlgExit() {
  if (!MaskDlg) return;
  StopSurfMaskThread(gRelief, false);
  // This runs inside the dialog's own signal, so the object must live until control is back in the
  // event loop.
  MaskDlg->deleteLater();
  // Cleared before UpdateEnable, which reads this pointer to decide whether the panel is locked.
  MaskDlg = nullptr;
  UpdateEnable();
  // A worker may have finished after the dialog's last timer tick; its result is still taken here.
  if (ApplySurfMaskResult(gRelief)) OnMaskApplied();
}

void CSurfDlg::OnMaskApplied() {
  ShowScanProgress(gRelief.NDetail);
  ViewServices().UpdateView(kViewRenderPicture);
  Invalidate3D();
}

void CSurfDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    QWidget* focus = focusWidget();
    // Enter stores the focused edit without waiting for it to lose the focus. The key then goes on
    // to the base class as well.
    ApplyEdit(focus && isAncestorOf(focus) ? ControlId(focus) : 0);
  }
  CToolDlg::keyPressEvent(event);
}

// Leaving an edit stores its text. The event is only watched here and goes on to the base class,
// so the box still handles its own loss of focus.
bool CSurfDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == MaxZ) ApplyEdit(IDC_SURF_MAX_Z);
    if (watched == ZVelocity) ApplyEdit(IDC_SURF_Z_VELOCITY);
  }
  return CToolDlg::eventFilter(watched, event);
}
