#pragma once
// The two questions of the crop commands: which layers a crop applies to when more than one is
// selected (CDlgCropSelLyrs), and the width of the workpiece edge for "Crop to workpiece"
// (CDlgCropWP), which OK stores in the options only when it is a number of 0 to 30 mm.

#include <QDialog>

class CLstEdit;

class CDlgCropSelLyrs final : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgCropSelLyrs(QWidget* parent);
};

// 6 "Selected layers", 7 "Current layer" or 2 (Cancel, also when closed).
int RunCropSelLyrsDlg();

class CDlgCropWP final : public QDialog {
  Q_OBJECT
 public:
  enum : int { IDC_EDGE = 2170 };

  explicit CDlgCropWP(QWidget* parent);
  void accept() override;

 private:
  CLstEdit* Edge = nullptr;
};

// 1 with the new width in XOptions.ImgCropWpEdgeMkm, else 2 and the options as they were.
int RunCropWPDlg();
