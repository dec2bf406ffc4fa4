#pragma once
// "View settings" of milling (dialog 451): the path's base brightness, the brightness of its
// milled area and of fast moves, and the fade inversion, edited on a copy of the options. The
// dialog is modeless; OK refuses a brightness outside 0..100 (838, the focus on its edit),
// stores the copy's values and closes.

#include <QDialog>
#include <functional>

#include "common/options/options_record.h"

class CLstEdit;
class QCheckBox;

constexpr int MILL_VIEW_DLG_ID = 451;
constexpr int MILL_VIEW_BASE_EDIT = 1636;
constexpr int MILL_VIEW_DONE_EDIT = 1635;
constexpr int MILL_VIEW_UPPER_EDIT = 1248;
constexpr int MILL_VIEW_INVERT = 1644;
constexpr int MILL_VIEW_SCAN_POINTS = 1641;
constexpr int MILL_VIEW_RESET = 7;

class CDlgMillViewOpt final : public QDialog {
 public:
  // applied runs after OK stored the values, to redraw what shows them.
  explicit CDlgMillViewOpt(std::function<void()> applied);

  void accept() override;
  // The dialog goes away however it ends (OK, Cancel, the window's close button).
  void done(int result) override;

 private:
  void ShowValues();
  void OnReset();

  TOptions Edited;
  std::function<void()> Applied;
  CLstEdit* Base = nullptr;
  CLstEdit* Done = nullptr;
  CLstEdit* Upper = nullptr;
  QCheckBox* Invert = nullptr;
  QCheckBox* ScanPoints = nullptr;
};
