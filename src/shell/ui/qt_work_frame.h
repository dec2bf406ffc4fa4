#pragma once
// What the work execution asks of the main window, answered by the running program's main
// frame: the information bar's controls found by their numbers, the status panes, the tool
// panels, the title, the 2D view, the workpiece zero point, and the dialogs of a running task.
// The frame installs it while it exists (SetWorkFrame); its dialogs go with it.

#include <QPointer>

#include "work/frame/work_frame.h"

class CMainFrame;
class CDlgPause;
class CDlgResume;
class CDlgRsError;
class CDlgEscRemote;
class QDialog;

class CQtWorkFrame final : public IWorkFrame {
 public:
  explicit CQtWorkFrame(CMainFrame& frame);
  ~CQtWorkFrame() override;
  CQtWorkFrame(const CQtWorkFrame&) = delete;
  CQtWorkFrame& operator=(const CQtWorkFrame&) = delete;

  bool HasInfoBar() const override;
  // The text of the information bar's label (or edit) named by the number; empty for none.
  std::string GetInfoText(int id) const override;
  void SetInfoText(int id, const std::string& text) override;

  void UpdateStatusPanes(int hubState) override;
  void UpdateToolDlgs(int panel, uint32_t flags) override;
  void EnableWorkRgnEdits(bool onLayout) override;
  void UpdateWindowTitle() override;
  void RedrawWorkView() override;
  void PickFrameAt(int px, int py) override;

  TWpz GetWZero() const override;
  void SetWPZ(const TWpz& zero) override;
  TWpz GetWZeroPrev() const override;
  void SetWZeroPair(const TWpz& zero, const TWpz& prev) override;
  void SaveConfig() override;
  bool IsRemotePanelOpen() const override;
  bool IsToolDlgOpen(int panel) const override;
  void ShowToolDlg(int panel) override;
  void CloseToolDlg(int panel) override;
  void CloseRemotePanel() override;
  void SetStonePanelBusy(bool busy) override;
  void FocusStonePanelControl(int controlId) override;

  // The engraving start dialog over the main window, modal.
  int RunWorkStartDlg(const TWorkStartDlgRequest& req) override;
  int RunWStartMill(TMillStartForm form) override;
  int RunWarnStoneOfsDlg() override;
  // The contour move dialog over the main window, modal.
  int RunStartContourDlg() override;
  // Opens the pause dialog unless one is open; it keeps the reasons it was opened with.
  void ShowPauseDlg(int32_t reasonFlags) override;
  void ClosePauseDlg() override;
  bool IsPauseDlgOpen() const override;
  // The message box (203) of the "please wait" texts and the remote-keypad request: opens it
  // over the window (or gives it the new text when open), a new text while it is open,
  // destroying it.
  void OpenEscRemoteDlg(int textId) override;
  void SetEscRemoteText(int textId) override;
  void DestroyEscRemoteDlg() override;
  // The communication-error box: the first call opens it, each further one shows the link's
  // error and state and the time left. The work monitor keeps the handshake with the work
  // thread (the box shown, Stop not pressed yet, the keypad's message gone).
  void ShowRsErrorDlg(int remainingMs) override;
  void CloseRsErrorDlg() override;
  // The continue dialog of the work mode over the main window; one asked while one is open
  // takes its place.
  void ShowContinueDlg(int32_t frame, bool mill) override;
  bool IsContinueDlgOpen() const override;
  const TResumeWorkPos* ContinueEngrDlgPos() const override;
  // The "Resume Job" dialog over the main window; one asked while one is open comes to the
  // front.
  void ShowResumeDlg() override;
  void CloseResumeDlg() override;
  bool IsResumeDlgOpen() const override;
  // Save & Exit's share: the main frame's idle pass, the wait cursor, the close posted.
  void RunIdleStep() override;
  void SetWaitCursor(bool on) override;
  void PostCloseFrame() override;

  // The 2D view repaints the part of the work the area names.
  void InvalidateWorkView(const TWorkViewArea& area) override;
  // The "Set tool height" dialog over the main window.
  int RunSwToolAdjDlg(int32_t measuredZ, double diffMm) override;
  int RunMillRunSelWarn() override;
  int RunMillWZeroStartWarn() override;
  int RunWpzWarnDlg() override;
  int RunNewReliefDlg() override;

  // The open dialogs, for the tests (null when closed).
  CDlgPause* PauseDlg() const;
  CDlgEscRemote* EscRemoteDlg() const;
  CDlgRsError* RsErrorDlg() const;
  QDialog* ContinueDlg() const;
  CDlgResume* ResumeDlg() const;

 private:
  CMainFrame& Frame;
  QPointer<CDlgPause> Pause;
  QPointer<CDlgEscRemote> EscRemote;
  QPointer<CDlgRsError> RsError;
  QPointer<QDialog> Continue;
  QPointer<CDlgResume> Resume;
};
