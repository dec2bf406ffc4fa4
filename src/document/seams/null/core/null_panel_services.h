#pragma once
// The tool panels without the core's services (docs/stand-ins.md, "Without a window"): no
// panel refreshes, enables its
// edits, turns busy or takes the focus; the workpiece zero is 0, 0; the current material has no
// unsaved edits, and the "Save material" dialog answers Cancel.

#include "document/seams/panel_services.h"

class TNullPanelServices : public IPanelServices {
 public:
  void UpdateToolDlgs(int panel, uint32_t bits) override;
  void EnableWorkRgnEdits(bool enable) override;
  void SetWorkpiecePanelBusy(bool busy) override;
  void FocusControl(int controlId) override;
  void GetWorkZero(int32_t& x, int32_t& y) override;
  int GetMaterialState() override;
  int AskMaterialName(int reason) override;
  void SetCurMaterialIndex(int state) override;
};
