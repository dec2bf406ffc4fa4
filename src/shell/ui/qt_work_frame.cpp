/*
 * Carries out what running work asks of the main window: texts, panels, work zero and dialogs.
 * Most calls go straight to the frame or one of its panels. Questions run as modal dialogs and
 * return their answer, while the pause, remote, communication-error, resume and continue dialogs
 * stay open beside the work and are held in members. For the first four, a set member means open.
 * The pause and remote members are set and cleared under gWorkThread.WorkLock.
 */
#include "shell/ui/qt_work_frame.h"

#include <QLabel>
#include <QLineEdit>
#include <mutex>

#include "common/frame/main_frame.h"
#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "common/ui/dialog_texts.h"
#include "document/seams/view_services.h"
#include "link/worker/work_thread.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/stone_dlg_bar.h"
#include "shell/ui/tool_panels.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/wrgn_dlg.h"
#include "work/ui/continue_engr_dlg.h"
#include "work/ui/continue_mill_dlg.h"
#include "work/ui/esc_remote_dlg.h"
#include "work/ui/frame_dlg.h"
#include "work/ui/mill_run_sel_warn_dlg.h"
#include "work/ui/mill_wzero_start_warn_dlg.h"
#include "work/ui/pause_dlg.h"
#include "work/ui/resume_dlg.h"
#include "work/ui/rs_error_dlg.h"
#include "work/ui/start_contour_dlg.h"
#include "work/ui/surf_new_laser_dlg.h"
#include "work/ui/sw_tool_adj_dlg.h"
#include "work/ui/warn_stone_ofs_dlg.h"
#include "work/ui/work_start_dlg.h"
#include "work/ui/wpz_warn_dlg.h"
#include "work/ui/wstart_mill_dlg.h"

namespace {

// Hides the dialog at once and deletes it once the event loop is back, so that a dialog whose
// own handler led here is not deleted under it.
void DestroyDlg(QWidget* dialog) {
  // Null is ordinary here: ShowContinueDlg passes it on the first request.
  if (!dialog) return;
  dialog->hide();
  dialog->deleteLater();
}

}  // namespace

CQtWorkFrame::CQtWorkFrame(CMainFrame& frame) : Frame(frame) {}

CQtWorkFrame::~CQtWorkFrame() {
  // The dialogs without a parent would outlive the window.
  delete Pause.data();
  // Deleted outright and not through DestroyDlg, whose deleteLater needs an event loop to finish
  // the job. Deleting null does nothing.
  delete EscRemote.data();
  delete RsError.data();
  delete Resume.data();
}

bool CQtWorkFrame::HasInfoBar() const { return Frame.GetInfoBar() != nullptr; }

std::string CQtWorkFrame::GetInfoText(int id) const {
  QWidget* bar = Frame.GetInfoBar();
  if (!bar) return {};
  // The bar's controls are found by their number as object name: id 12 looks for a child named
  // "12", first a label, then an edit. Another kind of control, or none, gives an empty text.
  const QString name = QString::number(id);
  if (auto* label = bar->findChild<QLabel*>(name)) return label->text().toStdString();
  if (auto* edit = bar->findChild<QLineEdit*>(name)) return edit->text().toStdString();
  return {};
}

void CQtWorkFrame::SetInfoText(int id, const std::string& text) {
  SetDlgItemTextIfChanged(Frame.GetInfoBar(), id, QString::fromStdString(text));
}

void CQtWorkFrame::UpdateStatusPanes(int hubState) { Frame.UpdateStatusPanes(hubState); }

void CQtWorkFrame::UpdateToolDlgs(int panel, uint32_t flags) {
  Frame.Panels().UpdateToolDlgs(panel, static_cast<int>(flags));
}

void CQtWorkFrame::EnableWorkRgnEdits(bool onLayout) {
  // The cast gives null when the panel does not exist or is of another class, and the call then
  // does nothing. The other panel calls here rely on the same.
  if (auto* panel = dynamic_cast<CWRgnDlg*>(Frame.Panels().Panel(PANEL_WORK_REGION)))
    panel->EnableEdits(onLayout);
}

void CQtWorkFrame::UpdateWindowTitle() { Frame.UpdateWindowTitle(); }

void CQtWorkFrame::RedrawWorkView() { Frame.RedrawMainView(0); }

void CQtWorkFrame::PickFrameAt(int px, int py) {
  if (auto* panel = dynamic_cast<CFrameDlg*>(Frame.Panels().Panel(PANEL_FRAMES)))
    panel->PickFrameAt(px, py);
}

TWpz CQtWorkFrame::GetWZero() const { return Frame.GetWZero(); }

void CQtWorkFrame::SetWPZ(const TWpz& zero) { Frame.SetWPZ(zero); }

TWpz CQtWorkFrame::GetWZeroPrev() const { return Frame.GetWZeroPrev(); }

void CQtWorkFrame::SetWZeroPair(const TWpz& zero, const TWpz& prev) {
  Frame.SetWZeroPair(zero, prev);
}

void CQtWorkFrame::SaveConfig() { Frame.SaveConfig(); }

bool CQtWorkFrame::IsRemotePanelOpen() const { return Frame.Panels().IsOpen(PANEL_REMOTE); }

bool CQtWorkFrame::IsToolDlgOpen(int panel) const { return Frame.Panels().IsOpen(panel); }

void CQtWorkFrame::ShowToolDlg(int panel) { Frame.Panels().ShowToolDlg(panel, true); }

// As the operator closes it: its visible flag is cleared too.
void CQtWorkFrame::CloseToolDlg(int panel) {
  // The check matters because the toggle works both ways: on a closed panel it would open it.
  if (Frame.Panels().IsOpen(panel)) Frame.Panels().TogglePanel(panel);
}

// Goes through ShowToolDlg and not through the toggle that CloseToolDlg uses to clear the visible
// flag as well.
void CQtWorkFrame::CloseRemotePanel() { Frame.Panels().ShowToolDlg(PANEL_REMOTE, false); }

void CQtWorkFrame::SetStonePanelBusy(bool busy) {
  if (auto* panel = qobject_cast<CStoneDlgBar*>(Frame.Panels().Panel(PANEL_STONE)))
    panel->SetBusy(busy);
}

void CQtWorkFrame::FocusStonePanelControl(int controlId) {
  if (auto* panel = qobject_cast<CStoneDlgBar*>(Frame.Panels().Panel(PANEL_STONE)))
    panel->FocusControl(controlId);
}

int CQtWorkFrame::RunWorkStartDlg(const TWorkStartDlgRequest& req) {
  // Lives on the stack for the length of Run, so nothing is left to close afterwards.
  CDlgWStart dialog(req, &Frame);
  return dialog.Run();
}

int CQtWorkFrame::RunWStartMill(TMillStartForm form) {
  CDlgWStartMill dialog(form, &Frame);
  return dialog.Run();
}

int CQtWorkFrame::RunWarnStoneOfsDlg() { return ::RunWarnStoneOfsDlg(&Frame); }

int CQtWorkFrame::RunStartContourDlg() {
  CDlgStartContour dialog(&Frame);
  return dialog.Run();
}

void CQtWorkFrame::ShowPauseDlg(int32_t reasonFlags) {
  // A second request while the dialog is up changes nothing: the dialog keeps the reason flags of
  // the first.
  if (Pause) return;
  // Held until the dialog is built and shown, so code that takes WorkLock does not meet a
  // half-finished change of Pause. ClosePauseDlg takes the same lock.
  std::lock_guard lock(gWorkThread.WorkLock);
  Pause = new CDlgPause(reasonFlags, &Frame);
  Pause->show();
  Pause->raise();
}

void CQtWorkFrame::ClosePauseDlg() {
  std::lock_guard lock(gWorkThread.WorkLock);
  DestroyDlg(Pause);
  // Cleared at once though the dialog is deleted later: IsPauseDlgOpen turns false now, and
  // ShowPauseDlg can open a new dialog before the old one is gone.
  Pause = nullptr;
}

bool CQtWorkFrame::IsPauseDlgOpen() const { return Pause != nullptr; }

void CQtWorkFrame::OpenEscRemoteDlg(int textId) {
  std::lock_guard lock(gWorkThread.WorkLock);
  // An open dialog is reused and only its text changes.
  if (!EscRemote) {
    EscRemote = new CDlgEscRemote(&Frame);
    EscRemote->show();
  }
  EscRemote->SetTextId(textId);
}

void CQtWorkFrame::SetEscRemoteText(int textId) {
  // Never opens the dialog, and leaves an unchanged text alone, so repeated calls with the same id
  // cost nothing.
  if (EscRemote && EscRemote->TextId() != textId) EscRemote->SetTextId(textId);
}

void CQtWorkFrame::DestroyEscRemoteDlg() {
  std::lock_guard lock(gWorkThread.WorkLock);
  DestroyDlg(EscRemote);
  EscRemote = nullptr;
}

void CQtWorkFrame::ShowRsErrorDlg(int remainingMs) {
  if (RsError) {
    // An open box only takes the new remaining time; it is neither rebuilt nor raised again.
    RsError->Refresh(remainingMs);
    return;
  }
  RsError = new CDlgRsError(&Frame);
  RsError->show();
  RsError->raise();
}

void CQtWorkFrame::CloseRsErrorDlg() {
  DestroyDlg(RsError);
  RsError = nullptr;
}

void CQtWorkFrame::ShowContinueDlg(int32_t frame, bool mill) {
  // A continue asked again replaces the dialog of the one before.
  DestroyDlg(Continue);
  // The frame number matters to engraving only; the milling dialog is built without it.
  if (mill) {
    Continue = new CDlgWContinueMill(&Frame);
  } else {
    Continue = new CDlgWContinueEngr(frame, &Frame);
  }
  Continue->show();
  Continue->raise();
}

// Visibility is asked too, because a dialog that was closed may still be held in Continue until
// the next request replaces it.
bool CQtWorkFrame::IsContinueDlgOpen() const { return Continue && Continue->isVisible(); }

const TResumeWorkPos* CQtWorkFrame::ContinueEngrDlgPos() const {
  // Null for a milling dialog as well as for none, so the caller gets a position only from a
  // visible engraving dialog. The pointer must not be kept beyond that dialog's life.
  const auto* engr = qobject_cast<const CDlgWContinueEngr*>(Continue.data());
  return engr && engr->isVisible() ? &engr->ResumeWorkPos() : nullptr;
}

void CQtWorkFrame::RunIdleStep() { Frame.OnIdleStep(); }

void CQtWorkFrame::SetWaitCursor(bool on) { ViewServices().SetWaitCursor(on); }

void CQtWorkFrame::PostCloseFrame() {
  // Queued, so the window closes from the event loop after the caller has returned, not in the
  // middle of its work.
  QMetaObject::invokeMethod(&Frame, &QWidget::close, Qt::QueuedConnection);
}

QDialog* CQtWorkFrame::ContinueDlg() const { return Continue; }

void CQtWorkFrame::InvalidateWorkView(const TWorkViewArea& area) {
  if (CKweltView* view = Frame.GetMainView()) view->InvalidateWorkView(area);
}

int CQtWorkFrame::RunSwToolAdjDlg(int32_t measuredZ, double diffMm) {
  // The :: picks the free function; without it the member's own name would hide it.
  return ::RunSwToolAdjDlg(&Frame, measuredZ, diffMm);
}

int CQtWorkFrame::RunMillRunSelWarn() { return ::RunMillRunSelWarn(&Frame); }

int CQtWorkFrame::RunMillWZeroStartWarn() { return ::RunMillWZeroStartWarn(&Frame); }

int CQtWorkFrame::RunWpzWarnDlg() { return ::RunWpzWarnDlg(&Frame); }

int CQtWorkFrame::RunNewReliefDlg() { return RunSurfNewLaserDlg(&Frame); }

void CQtWorkFrame::ShowResumeDlg() {
  if (!Resume) {
    Resume = new CDlgResume(&Frame);
    Resume->show();
  }
  // Outside the check, so a repeated request brings the open dialog back to the front.
  Resume->raise();
}

void CQtWorkFrame::CloseResumeDlg() {
  DestroyDlg(Resume);
  Resume = nullptr;
}

bool CQtWorkFrame::IsResumeDlgOpen() const { return Resume != nullptr; }

CDlgResume* CQtWorkFrame::ResumeDlg() const { return Resume; }

// Null while no dialog is up. The caller only borrows the pointer: ClosePauseDlg has the dialog
// deleted soon after. The same holds for the resume, remote and error dialogs and their close
// calls.
CDlgPause* CQtWorkFrame::PauseDlg() const { return Pause; }

CDlgEscRemote* CQtWorkFrame::EscRemoteDlg() const { return EscRemote; }

CDlgRsError* CQtWorkFrame::RsErrorDlg() const { return RsError; }
