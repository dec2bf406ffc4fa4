#pragma once
// "Resize path": a new width and height for the program; while "Proportions" is ticked the
// other size follows as one is typed.

#include <QDialog>

#include "toolpath/placement/mill_resize.h"

class CLstEdit;
class QCheckBox;

constexpr int MILL_RESIZE_DLG_ID = 467;
constexpr int MILL_RESIZE_WIDTH = 1691;
constexpr int MILL_RESIZE_HEIGHT = 1692;
constexpr int MILL_RESIZE_PROPORTIONS = 1693;
constexpr int MILL_RESIZE_RESET = 7;

class CDlgMillResize : public QDialog {
  Q_OBJECT
 public:
  // The sizes in micrometres the program has.
  CDlgMillResize(double width, double height, QWidget* parent = nullptr);
  void accept() override;
  void OnReset();

  // The chosen sizes in micrometres once the dialog was accepted.
  double Width() const { return Sizes.Width; }
  double Height() const { return Sizes.Height; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnSizeEdit(CLstEdit* edit, bool needFocus);
  void ShowSizes(const CLstEdit* except);
  TMillResize Sizes;
  bool Updating = false;
  CLstEdit* EditW = nullptr;
  CLstEdit* EditH = nullptr;
  QCheckBox* Proportions = nullptr;
};
