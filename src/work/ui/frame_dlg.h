#pragma once
// CFrameDlg: the Frames panel (tool panel 5), through which the operator steps through the
// frames and cells of a trace, reads the current frame's type, coordinates and length, moves
// the tool to the frame or the workpiece zero point, starts engraving from the frame and
// chooses the trace and the layers of the contour. What it does is TFramePanel's
// (work/frames/frame_panel.h); the window shows its texts and passes the clicks on.

#include <memory>

#include "common/ui/tool_dlg.h"
#include "work/frames/frame_panel.h"

class CLightButton;
class CLstEdit;
class QLabel;

enum : int {
  IDC_FRM_FRAME_LABEL = 2168,
  IDC_FRM_PREV = 1257,
  IDC_FRM_FRAME = 1256,
  IDC_FRM_NEXT = 1258,
  IDC_FRM_RANGE = 1267,
  IDC_FRM_CELL_LABEL = 2169,
  IDC_FRM_PREV_CELL = 1261,
  IDC_FRM_CELL = 1260,
  IDC_FRM_NEXT_CELL = 1262,
  IDC_FRM_CELL_RANGE = 1268,
  IDC_FRM_GOTO = 1266,
  IDC_FRM_START = 1270,
  IDC_FRM_WPZ = 1263,
  IDC_FRM_TEXT = 1274,
  IDC_FRM_CONT_TEXT = 1278,
  IDC_FRM_TRACE = 1540,
  IDC_FRM_CONT_LYRS = 1532,
  IDC_FRM_CONT_TYPE = 1269,
  IDC_FRM_CONT_ACCEL = 1531,
  IDC_FRM_CONT_STOP = 1557,
  IDC_FRM_CONT_BACK = 1265,
  IDC_FRM_CONT_PAUSE = 1541,
  IDC_FRM_CONT_FORWARD = 1542,
  IDC_FRM_CONT_FAST = 1543,
};

class CFrameDlg : public CToolDlg {
 public:
  CFrameDlg();
  ~CFrameDlg() override;

  void AfterCreate() override;
  void UpdateEnable() override;
  void Refresh(int flags) override;
  // Refused while a job runs.
  bool CanClosePanel() const override { return TFramePanel::CanClose(); }

  TFramePanel& Core() { return *Panel; }
  // The Layers panel changed the visible layers: their contour, when shown, is built again.
  void RebuildLayersContour();
  // The shown trace changed under the panel: back to frame 1 and the view redrawn.
  void ReloadTrace();
  // A click in the 2D view over the picture (picture pixels): the frame under it becomes
  // current.
  void PickFrameAt(int px, int py);
  // Shows the trace of the choice (its menu when -1), as the trace button does.
  void SelectTrace(int choice);

 private:
  void Build();
  void ShowTexts();
  void ShowModeButtons();
  // The shown trace's frames changed: back to frame 1 and the view redrawn.
  void InvalidateFrames();
  // The contour is built again after its layers or calculation changed.
  void RebuildContour(bool retry);
  void ChooseContLyrs();
  void ChooseContType();
  void ToggleContAccel();
  int ChooseFromMenu(CLightButton* at, const std::vector<std::pair<QString, bool>>& items,
                     int checked);

  std::unique_ptr<TFramePanel> Panel;
  CLstEdit* FrameEdit;
  CLstEdit* CellEdit;
  QLabel* FrameRange;
  QLabel* CellRange;
  QLabel* FrameText;
  QLabel* ContourText;
  CLightButton* Prev;
  CLightButton* Next;
  CLightButton* PrevCell;
  CLightButton* NextCell;
  CLightButton* GoTo;
  CLightButton* StartFrom;
  CLightButton* ToWpz;
  CLightButton* Trace;
  CLightButton* ContLyrs;
  CLightButton* ContType;
  CLightButton* ContAccel;
  CLightButton* ContStop;
  CLightButton* ContBack;
  CLightButton* ContPause;
  CLightButton* ContForward;
  CLightButton* ContFast;
};
