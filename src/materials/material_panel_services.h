#pragma once
// What the document asks about the current material's unsaved edits, answered by the material
// tables: the edited mark, the "Save material" dialog and setting the mark; and the panels'
// refresh, the work-region panel's edits and the Workpiece panel's busy state and focus, through
// the main window; the workpiece zero point from the document's workpiece.

#include "document/seams/panel_services.h"

class TMaterialPanelServices final : public IPanelServices {
 public:
  int GetMaterialState() override;
  int AskMaterialName(int reason) override;
  void SetCurMaterialIndex(int state) override;

  void UpdateToolDlgs(int panel, uint32_t bits) override;
  void EnableWorkRgnEdits(bool onLayout) override;
  void SetWorkpiecePanelBusy(bool busy) override;
  void FocusControl(int controlId) override;
  void GetWorkZero(int32_t& x, int32_t& y) override;
};
