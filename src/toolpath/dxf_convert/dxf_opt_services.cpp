/*
 * Keeps one process-wide pointer to the settings dialog, which is never deleted here; while it is
 * null, callers get a static dialog that answers cancelled.
 */
#include "toolpath/dxf_convert/dxf_opt_services.h"

namespace {

class TCancelledDxfOptDlg final : public IDxfOptDlg {
 public:
  int Run(bool) override { return DXF_OPT_CANCEL; }
};

IDxfOptDlg* gDxfOptDlg = nullptr;

}  // namespace

IDxfOptDlg& DxfOptDlg() {
  static TCancelledDxfOptDlg cancelled;
  return gDxfOptDlg ? *gDxfOptDlg : cancelled;
}

void SetDxfOptDlg(IDxfOptDlg* dlg) { gDxfOptDlg = dlg; }
