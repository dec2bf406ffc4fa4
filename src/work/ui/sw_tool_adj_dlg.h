#pragma once
// The "Set tool height" dialog (969) after a tool-height measure. The main frame's work seam
// (IWorkFrame::RunSwToolAdjDlg) runs it modally over the main window; its texts and its
// question come from the core (work/finish/sw_tool_adj.h).

#include <QDialog>
#include <cstdint>

#include "work/finish/sw_tool_adj.h"

class CDlgSwToolAdj : public QDialog {
 public:
  CDlgSwToolAdj(QWidget* parent, const TSwToolAdjTexts& texts);

 private:
  void OnFirstTool();
  void OnAdjustTool();
};

// Runs the dialog for the measured tool Z (steps) and its difference to the previous tool
// (mm); 6 "First tool", 7 "Adjust tool", 2 Cancel.
int RunSwToolAdjDlg(QWidget* parent, int32_t measuredZ, double diffMm);
