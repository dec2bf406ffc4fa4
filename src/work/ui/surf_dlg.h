#pragma once
// CSurfDlg: the "3D Surface scanner" panel (tool panel 4) of the relief scanning mode: the share
// of detail-masked points, the detail mask shown, made in the Mask dialog, loaded and saved,
// the scan of a refined relief started, and the sensor's largest Z travel and Z feed. The rules
// are work/relief_panel/surf_panel_values.h.

#include "common/ui/tool_dlg.h"
#include "work/relief_panel/surf_panel_values.h"

class CLstEdit;
class CSurfMaskDlg;
class QCheckBox;
class QLabel;
class QPushButton;

enum : int {
  IDC_SURF_SHOW_MASK = 1330,
  IDC_SURF_START = 1334,
  IDC_SURF_RESET = 1336,
  IDC_SURF_CREATE_MASK = 1338,
  IDC_SURF_MAX_Z = 1345,
  IDC_SURF_OPEN_MASK = 1347,
  IDC_SURF_SAVE = 1348,
  IDC_SURF_PERCENT = 1356,
  IDC_SURF_Z_VELOCITY = 1560,
};

// Refresh bits of the panel's own: the two edits' values.
enum : unsigned { SURF_REFRESH_MAX_Z = 0x1, SURF_REFRESH_Z_VELOCITY = 0x2 };

class CSurfDlg : public CToolDlg {
  Q_OBJECT
 public:
  CSurfDlg();
  // Waits for a running detail-mask worker, as "Exit" of the Mask dialog does.
  ~CSurfDlg() override;

  void UpdateEnable() override;
  void Refresh(int flags) override;

  // "(%.1lf%%)" of n detail-masked points.
  void ShowScanProgress(int detailPoints);
  // Takes an edit's text as typed (only for the two edits' ids); a refused value reverts.
  void ApplyEdit(int controlId);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnShowMask(bool on);
  void OnStart();
  void OnReset();
  void OnOpenMask();
  void OnCreateMask();
  void OnMaskDlgExit();
  void OnMaskApplied();
  void ShowEdit(TSurfEdit edit);
  CLstEdit* MakeEdit(int id, TSurfEdit edit);

  QCheckBox* ShowMask;
  QPushButton* Create;
  QPushButton* Start;
  QPushButton* Save;
  QPushButton* Open;
  QPushButton* Reset;
  CLstEdit* MaxZ;
  CLstEdit* ZVelocity;
  QLabel* Percent;
  CSurfMaskDlg* MaskDlg = nullptr;
};
