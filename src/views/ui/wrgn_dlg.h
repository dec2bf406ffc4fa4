#pragma once
// CWRgnDlg: the Work region panel (tool panel 0). It shows the work region's distances to the
// edges of its picture or workpiece and its size, and takes typed values, the proportional
// style and its proportion, centring, the whole picture, removing the region and the editing
// of a region on the workpiece. The rules are views/panels/wrgn_*.h.

#include <array>

#include "common/ui/tool_dlg.h"

class CLightButton;
class CLstEdit;
class CLstEditCp;
class QComboBox;
class QLabel;
class QPushButton;

// Refresh bits of the panel.
enum : unsigned {
  WRGN_SHOW_STYLE = 0x1,   // the configuration number and the style
  WRGN_SHOW_VALUES = 0x2,  // the region's values
  WRGN_SHOW_TITLE = 0x4,   // the title with the owner and the unit
};

class CWRgnDlg : public CToolDlg {
  Q_OBJECT
 public:
  CWRgnDlg();

  void UpdateEnable() override;
  void Refresh(int flags) override;

  // The single entry for a changed edit (and the style list): applies its text.
  void ApplyRegion(int controlId);
  // The length edits snap to the current layer's step, except for a workpiece region edited in
  // the layout view; then the panel refreshes.
  void EnableEdits(bool onLayout);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowValues(unsigned bits);
  void OnStyle(int style);
  CLstEdit* EditOf(int controlId) const;

  QComboBox* Style;
  std::array<CLstEditCp*, 6> Lengths{};  // in the order of kRgnLengthEdits
  CLstEdit* PropW;
  CLstEdit* PropH;
  CLightButton* LayoutEdit;
  QPushButton* CenterX;
  QPushButton* CenterY;
  QPushButton* MaxSize;
  QPushButton* Destroy;
  QLabel* StyleLabel;
  QLabel* SizeLabel;
  QLabel* PropLabel;
  // The next apply stores the region even when it comes out unchanged.
  bool Force = false;
};
