#pragma once
// Dialog 160 "Image Size": the new size of a layer's picture (or a vector layer's drawing) in
// pixels, in the length unit and in percent of the old size, three pairs of edits that follow
// each other as the user types; only the pair of the chosen units takes typing. The arithmetic
// is TImgSizeCalc's (document/picture_dlgs/image_size_calc.h).

#include <QDialog>
#include <array>
#include <vector>

#include "document/picture_dlgs/image_size_calc.h"

class CLstEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TLayer;

class CDlgImgSize final : public QDialog {
  Q_OBJECT
 public:
  enum : int {
    IDC_BASIS = 1131,
    IDC_OLD_WIDTH_PIX = 1104,
    IDC_OLD_HEIGHT_PIX = 1105,
    IDC_OLD_PIX_LABEL = 1107,
    IDC_OLD_FILE_SIZE = 1092,
    IDC_OLD_WIDTH_UNITS = 1108,
    IDC_OLD_HEIGHT_UNITS = 1110,
    IDC_OLD_UNIT_NAME = 1112,
    IDC_WIDTH_PIX = 1093,
    IDC_HEIGHT_PIX = 1094,
    IDC_NEW_PIX_LABEL = 1120,
    IDC_NEW_FILE_SIZE = 1095,
    IDC_WIDTH_UNITS = 1098,
    IDC_HEIGHT_UNITS = 1099,
    IDC_NEW_UNIT_NAME = 1122,
    IDC_WIDTH_PERCENT = 1124,
    IDC_HEIGHT_PERCENT = 1126,
    IDC_WIDTH_PERCENT_SIGN = 1128,
    IDC_HEIGHT_PERCENT_SIGN = 1118,
    IDC_UNITS = 1097,
    IDC_PROPORTIONAL = 1100,
    IDC_CIRCLE = 3,
  };

  CDlgImgSize(QWidget* parent, const TLayer& layer, int slot);
  ~CDlgImgSize() override;

  // After OK: picture pixels for a raster layer, millimetres for a vector layer.
  TSizePair Result() const { return Calc.Result(); }

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // One of the six edits: its kind (pixels, units, percent) and dimension.
  struct TSizeEdit {
    CLstEdit* Edit = nullptr;
    int Kind = 0;
    int Dim = 0;
  };

  void BuildControls();
  void ShowOldSizes();
  // Every edit from the new size; forced rewrites texts that already match.
  void ShowAllEdits(bool forced);
  // The edits that follow a change of the edit: its dimension's others, and the other
  // dimension's when proportional; then the new file size.
  void ShowFollowers(const TSizeEdit& changed, const TSizePair& size);
  void ShowNewFileSize(const TSizePair& size);
  void EnableUnitsPair();
  void OnTextChanged(const TSizeEdit& e);
  // Typed text is followed at once, whether or not the window holds the keyboard focus.
  void OnTextEdited(const TSizeEdit& e);
  // The edit's values become the new size.
  void Commit(const TSizeEdit& e);
  void OnBasisChanged(int index);
  void OnUnitsChanged(int index);
  void OnProportional(bool on);
  void OnCircle();

  TImgSizeCalc Calc;
  std::array<TSizeEdit, 6> Edits{};
  std::vector<CLstEdit*> Pending;  // edited and not yet taken, the last edited last
  QComboBox* Basis = nullptr;
  QComboBox* Units = nullptr;
  QCheckBox* Proportional = nullptr;
  QPushButton* CircleButton = nullptr;
};
