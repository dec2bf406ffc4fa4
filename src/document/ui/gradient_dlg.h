#pragma once
// Dialog 430 "Make halftone gradient": the size of the gradient test picture, the number of
// grey levels, the black gap between the bands, the side black lies on and the white border
// line, kept in the options (document/picture_dlgs/gradient_settings.h).

#include <QDialog>

class CLstEdit;
class QCheckBox;
class QComboBox;

class CDlgGradient final : public QDialog {
  Q_OBJECT
 public:
  enum : int {
    IDC_WIDTH = 1544,
    IDC_HEIGHT = 1545,
    IDC_GAP = 1546,
    IDC_GAP_LENGTH = 1547,
    IDC_TONES = 1548,
    IDC_BLACK_SIDE = 1549,
    IDC_HEIGHT_UNIT = 1550,
    IDC_WIDTH_UNIT = 1551,
    IDC_BORDER_LINE = 1552,
    IDC_RESET = 7,
  };

  explicit CDlgGradient(QWidget* parent);

  // Stores the settings when every value is right; else the message, and the focus goes to
  // the first wrong edit.
  void accept() override;

 private:
  void ShowSettings();
  void OnReset();
  CLstEdit* EditOf(int id) const;

  CLstEdit* Width = nullptr;
  CLstEdit* Height = nullptr;
  CLstEdit* Gap = nullptr;
  CLstEdit* Tones = nullptr;
  QComboBox* BlackSide = nullptr;
  QCheckBox* BorderLine = nullptr;
};
