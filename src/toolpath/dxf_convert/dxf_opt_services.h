#pragma once
// The "Vector conversion settings" dialog as the conversions of a drawing ask it: the window
// installs the dialog; without one (a core used headless) it counts as cancelled.

constexpr int DXF_OPT_OK = 1;
constexpr int DXF_OPT_CANCEL = 2;

class IDxfOptDlg {
 public:
  virtual ~IDxfOptDlg() = default;
  // Runs the dialog, with the "Create layers by color" box offered or not: DXF_OPT_OK with
  // the settings stored, else DXF_OPT_CANCEL.
  virtual int Run(bool offerLayersByColour) = 0;
};

IDxfOptDlg& DxfOptDlg();
// Installs the dialog; null puts back the one that cancels.
void SetDxfOptDlg(IDxfOptDlg* dlg);
