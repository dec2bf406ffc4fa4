#pragma once
// What the document asks about the current material's unsaved edits, answered by the material
// tables: the edited mark, the "Save material" dialog and setting the mark; and the panels'
// refresh and the Workpiece panel's busy state and focus, through the main window; the workpiece
// zero point from the document's workpiece. The work-region panel's call still does nothing
// (docs/stand-ins.md).

#include "document/seams/panel_services.h"

class TMaterialPanelServices final : public IPanelServices {
 public:
  int GetMaterialState() override;
  int AskMaterialName(int reason) override;
  void SetCurMaterialIndex(int state) override;

  void UpdateToolDlgs(int panel, uint32_t bits) override;
  void SetWorkpiecePanelBusy(bool busy) override;
  void FocusControl(int controlId) override;
  void GetWorkZero(int32_t& x, int32_t& y) override;

  // ---- Standing in until that panel is built: nothing happens ----
  void EnableWorkRgnEdits(bool enable) override;
};
