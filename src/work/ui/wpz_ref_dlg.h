#pragma once
// The workpiece zero point dialogs: "Workpiece zero point" (213) shows the zero point and the
// previous one, takes the machine's position, edits the point in "Change coordinates" (218)
// and restores the previous one; F5 and F4, whichever control has the focus, end it with a move
// to the zero point or to the machine reference, which the caller runs. What they decide lives
// in work/wpz/.

#include <QDialog>
#include <array>

#include "work/wpz/wpz_ref_dlg.h"

class CLstEdit;

class CDlgRef final : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgRef(QWidget* parent);

  // WPZ_DLG_MOVE_WPZ, WPZ_DLG_MOVE_REF, 1 Exit or 2 closed.
  int Run();
  bool IsChanged() const { return State.Changed; }

  // Esc and closing the window end it with 2, asking nothing.
  void reject() override;

 private:
  void FillTexts();
  void OnSetCurrent();
  void OnEdit();
  void OnRestore();
  void OnExit();

  TWpzDlgState State;
};

class CDlgRefChange final : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgRefChange(CDlgRef* parent);

  // 1 after a new zero point was set, 2 when cancelled.
  int Run();

 private:
  void OnOk();

  std::array<CLstEdit*, 3> Edits{};
};

// The dialog over the main window, and its result.
int RunWpzDlg(QWidget* parent);
