/*
 * Hands out the installed edge-scan window or, while there is none, a default whose dialog returns
 * false, sparing callers a null check.
 */
#include "work/scan/escan_window.h"

namespace {

class TNoEScanWindow final : public IEScanWindow {
 public:
  bool RunEScanParamDlg(TEScanValues&) override { return false; }
};

IEScanWindow* gEScanWindow = nullptr;

}  // namespace

IEScanWindow& EScanWindow() {
  static TNoEScanWindow none;
  return gEScanWindow ? *gEScanWindow : none;
}

void SetEScanWindow(IEScanWindow* window) { gEScanWindow = window; }
