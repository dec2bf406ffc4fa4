#pragma once
// "Vector conversion settings" (dialog 461): how a drawing is read and turned into a milling
// program, shown before every conversion of a drawing. Its logic is
// toolpath/dxf_convert/dxf_opt_edit.h: OK refuses a wrong value (838, the focus on its edit)
// and otherwise stores the settings and writes the configuration; Reset puts the defaults in
// force at once; Cancel keeps what is in force.

#include <QDialog>
#include <array>

#include "toolpath/dxf_convert/dxf_opt_edit.h"

class CLstEdit;
class QCheckBox;
class QComboBox;

class CDlgDxfOpt final : public QDialog {
 public:
  CDlgDxfOpt(bool offerLayersByColour, QWidget* parent);

  void accept() override;

 private:
  void ShowForm(const TDxfOptForm& form);
  TDxfOptForm ReadForm() const;
  void OnReset();

  const bool OfferLayersByColour;
  const bool Inches;
  std::array<CLstEdit*, DXF_OPT_N_EDITS> Edits{};
  QComboBox* WpzPos = nullptr;
  QComboBox* Units = nullptr;
  QCheckBox* Sort = nullptr;
  QCheckBox* G5 = nullptr;
  QCheckBox* OrigXY0 = nullptr;
  QCheckBox* LyrColor = nullptr;
};

// The dialog over the main window: DXF_OPT_OK or DXF_OPT_CANCEL.
int RunDxfOptDlg(bool offerLayersByColour);

// Installs the dialog for the conversions of drawings (the window's services do, as the main
// frame is made), and takes it away again when it is still installed.
void InstallDxfOptDlg();
void UninstallDxfOptDlg();
