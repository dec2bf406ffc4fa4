#pragma once
// "Set WPZ position": the operator picks the new workpiece zero point on the program's working
// extent (a corner, the middle of a side, the centre, or the current zero) and an offset from it.

#include <QDialog>
#include <cstdint>

class CLstEdit;
class QLabel;
class QRadioButton;

constexpr int WPZ_POS_DLG_ID = 463;
constexpr int WPZ_POS_EDIT_X = 1669;
constexpr int WPZ_POS_EDIT_Y = 1226;
constexpr int WPZ_POS_UNIT = 1239;
constexpr int WPZ_POS_RESET = 7;

class CDlgWpzPos : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgWpzPos(QWidget* parent = nullptr);
  void accept() override;
  void OnReset();

  int Anchor = -1;
  int32_t OffsetX = 0, OffsetY = 0;

 private:
  void ShowSelection();
  bool Inches = false;
  QRadioButton* Radios[9] = {};  // by anchor code
  QRadioButton* Current = nullptr;
  CLstEdit* EditX = nullptr;
  CLstEdit* EditY = nullptr;
};
