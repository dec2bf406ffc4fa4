#pragma once
// CLayerNameDlg: asks for a layer's name. OK closes only on a name the layer table accepts
// (CheckLayerName); a refusal shows its message and the dialog stays with the text as typed.
// With a flag the "Crop black background" box shows it and OK writes the box's state back;
// without one the box is hidden and nothing is written.

#include <QDialog>
#include <cstdint>
#include <string>

class QCheckBox;
class QLineEdit;

class CLayerNameDlg final : public QDialog {
  Q_OBJECT
 public:
  enum : int { IDC_NAME_LABEL = 1200, IDC_NAME = 1198, IDC_CROP_BLACK = 1876 };

  CLayerNameDlg(QWidget* parent, const std::string& name, int32_t* cropFlag);

  // The accepted name (after OK), else the initial one.
  const std::string& Name() const { return NameValue; }

  void accept() override;

 private:
  std::string NameValue;
  int32_t* CropFlag;
  QLineEdit* Edit = nullptr;
  QCheckBox* CropBlack = nullptr;
};

// Runs the dialog over the main window with the name proposed; IDOK (1) with the name
// accepted, else IDCANCEL (2) and the name unchanged.
int RunLayerNameDlg(std::string& name, int32_t* cropFlag = nullptr);
