#pragma once
// COptVelDlg: the option page "Velocities": the speeds of manual moves per axis, the start
// velocities, the move to the next line, the delay after a move and the move around the
// contour, on the edit copy of the options. OK stores every value, corrects a speed the step
// timer cannot run (206, the page stays open) and then puts the whole edit copy in force.

#include <map>

#include "options/ui/opt_page.h"

class COptVelDlg final : public COptPage {
  Q_OBJECT
 public:
  explicit COptVelDlg(CDlgOptions& options);

  void accept() override;
  void FillControls();

 private:
  void OnReset();

  std::map<int, CLstEdit*> Edits;
};
