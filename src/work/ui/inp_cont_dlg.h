#pragma once
// CInpContDlg: the Input contour panel (tool panel 9), which lives as long as the input-contour
// mode. It shows the points the operator took with the machine: the current point's number
// and coordinates (editable), the count and the contour's size, and a note while the contour
// crosses itself; it deletes the current point or all points, zooms the view, and Save/Exit
// leaves the mode with its save question. Its window's end ends the mode
// (OnIContPanelDestroyed).

#include "common/ui/tool_dlg.h"

class CLightButton;
class CLstEdit;
class QLabel;
class QToolButton;

enum : int {
  IDC_ICONT_POINT = 2069,
  IDC_ICONT_TOTAL = 2070,
  IDC_ICONT_X = 2071,
  IDC_ICONT_Y = 2072,
  IDC_ICONT_DELETE = 2075,
  IDC_ICONT_DELETE_ALL = 2076,
  IDC_ICONT_SAVE_EXIT = 2078,
  IDC_ICONT_WIDTH = 2079,
  IDC_ICONT_HEIGHT = 2080,
  IDC_ICONT_ZOOM_IN = 2081,
  IDC_ICONT_ZOOM_OUT = 2082,
  IDC_ICONT_FIT = 2083,
  IDC_ICONT_AUTO = 2084,
  IDC_ICONT_POINT_LABEL = 2085,
  IDC_ICONT_UPDOWN = 2086,
  IDC_ICONT_CROSS = 2087,
};

class CInpContDlg : public CToolDlg {
 public:
  CInpContDlg();
  ~CInpContDlg() override;

  void UpdateEnable() override;
  void Refresh(int flags) override;

  // After a change of the points: the point number's limit, the controls, the values
  // (ICONT_SHOW_* bits) and the view, zoomed to fit with Auto on, else redrawn.
  void RefreshIContPanel(int flags);

  // The contour has points that were neither saved nor discarded.
  bool HasPoints = false;
  // The view zooms to fit the contour after every change.
  bool AutoFit = true;

 protected:
  // The close box is Save/Exit: the points are not dropped unasked.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void EnableIContControls();
  void ShowIContValues(int flags);
  // With Auto on the view zooms to fit; when that did nothing, or Auto is off, it is redrawn.
  void FitOrRedraw();
  // The point number's text (or the up-down's delta) picks the current point.
  void ApplyPointNumber(int delta);
  // The typed X (axis 0) or Y (axis 1), or a stepped value, moves the current point.
  void ApplyCoord(int axis, const QString& text);
  void ApplyCoordValue(int axis, double mm);
  void OnUpDown(bool up);
  void OnAuto();

  CLstEdit* Point;
  QLabel* PointLabel;
  QWidget* UpDown;
  CLstEdit* X;
  CLstEdit* Y;
  QLabel* Total;
  QLabel* Width;
  QLabel* Height;
  QLabel* Cross;
  CLightButton* ZoomIn;
  CLightButton* ZoomOut;
  CLightButton* Fit;
  CLightButton* Auto;
  CLightButton* Delete;
  CLightButton* DeleteAll;
  CLightButton* SaveExit;
};
