#pragma once
// "Workpiece parameters" (dialog 956): the workpiece's kind, contour file and size on a copy,
// with a preview of its outline, a reset to the defaults and a way to the safety margins. A
// contour keeps its proportion when one side is typed, and is rescaled only by OK.

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <vector>

#include "common/math/geometry.h"

class CLstEdit;
class QComboBox;
class QLabel;
struct TStoneParamsEdit;

constexpr int STONE_SHAPE_DLG_ID = 956;
constexpr int SHAPE_KIND_LIST = 1774;
constexpr int SHAPE_CONTOUR_BUTTON = 1192;
constexpr int SHAPE_FILE_TEXT = 1875;
constexpr int SHAPE_WIDTH_EDIT = 1176;
constexpr int SHAPE_HEIGHT_EDIT = 1178;
constexpr int SHAPE_PREVIEW = 1746;
constexpr int SHAPE_RESET = 1183;
constexpr int SHAPE_MARGINS = 1189;

// The preview of the outline: filled grey and edged in black, fitted to the control.
class CImgStShape final : public QWidget {
 public:
  CImgStShape(QWidget* parent, const std::vector<Txy>& contour);
  // The picture as painted, for any size.
  QImage Render(QSize size) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const std::vector<Txy>& Contour;
};

class CDlgStoneShape final : public QDialog {
 public:
  // Edits the copy in place; only its OK finishes it.
  CDlgStoneShape(QWidget* parent, TStoneParamsEdit& edit);

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowValues();
  bool ApplySize(bool width, bool show, bool keepProportion);
  void OnKindChanged(int index);
  void OnContour();
  void OnReset();

  TStoneParamsEdit& Edit;
  bool Inches = false;
  bool Closing = false;
  bool Showing = false;
  QComboBox* Kind = nullptr;
  QLabel* File = nullptr;
  CLstEdit* Width = nullptr;
  CLstEdit* Height = nullptr;
  CImgStShape* Preview = nullptr;
};

// "Set workpiece parameters...": the dialog over the parent on a copy of the workpiece, whose
// OK changes the workpiece (stone_shape_command.h); true on OK.
bool RunStoneParamsDlg(QWidget* parent);
