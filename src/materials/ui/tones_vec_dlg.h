#pragma once
// CTonesVecDlg: the vector materials panel (tool panel 6), which the main frame shows in place
// of the Materials panel while the current layer is a vector layer. It edits the vector part of
// the layer's own material: clearance (focus on laser machines), marking step (impact machines
// only), A or P, feed V, feed override with FF, and the colour; it saves the material under a
// name and opens the materials list. The values live in the layer's material: every refresh
// reads them again, and every edit goes through ApplyVecValue (materials/vector/).
//
// A typed value is applied by Enter or when its edit loses the focus; each edit's spin arrows,
// and the Up and Down keys in the edit, step it. The wheel does nothing. An edit whose value
// differs from the table entry the material came from is tinted.

#include <QColor>
#include <array>
#include <cstdint>

#include "common/ui/tool_dlg.h"

class CLightButton;
class CLstEdit;
class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

// Controls of the panel besides the edits (VC_* of materials/vector/vec_apply.h).
enum : int {
  IDC_VEC_AP_SPIN = 1795,
  IDC_VEC_FEED_SPIN = 1584,
  IDC_VEC_OVERRIDE_SPIN = 1805,
  IDC_VEC_STEP_SPIN = 1791,
  IDC_VEC_CLRNCE_SPIN = 1786,
  IDC_VEC_FAST_FEED = 1903,
  IDC_VEC_COLOR = 1882,
  IDC_VEC_SAVE = 1879,
  IDC_VEC_LIST = 1880,
  IDC_VEC_AP_LABEL = 2164,
  IDC_VEC_STEP_LABEL = 2166,
  IDC_VEC_CLRNCE_LABEL = 2167,
};

// The background of an edit whose value differs from the table entry.
inline QColor VecDiffTint() { return QColor(255, 192, 192); }

class CTonesVecDlg final : public CToolDlg {
  Q_OBJECT
 public:
  CTonesVecDlg();
  ~CTonesVecDlg() override;

  // Which controls may be used (VecPanelEnabling).
  void UpdateEnable() override;
  // Shows the values of the bits (VSV_*; TOOL_REFRESH_ALL everything).
  void Refresh(int flags) override;

  CLstEdit* Edit(int id) const;

 protected:
  // Enter applies the focused control's value.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct TVecRow {
    int Id = 0;
    CLstEdit* Edit = nullptr;
    QWidget* Spin = nullptr;
  };

  void BuildControls();
  TVecRow* Row(int id);
  // The edit's value applied: typed (delta 0) or stepped by the spin (posDelta -1 up, 1 down).
  void ApplyEdit(int id);
  void StepEdit(int id, int posDelta, bool ctrl);
  void ShowValues(unsigned bits);
  void SetEditValue(CLstEdit* edit, const QString& text);
  void ShowTints();
  void ShowColor(uint32_t color);

  std::array<TVecRow, 5> Rows;
  QLabel* ApLabel = nullptr;
  QLabel* StepLabel = nullptr;
  QLabel* ClrnceLabel = nullptr;
  QCheckBox* FastFeed = nullptr;
  CLightButton* Color = nullptr;
  QPushButton* Save = nullptr;
  QPushButton* List = nullptr;
};
