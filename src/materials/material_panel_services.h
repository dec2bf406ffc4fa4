#pragma once
// What the document asks about the current material's unsaved edits, answered by the material
// tables: the edited mark, the "Save material" dialog and setting the mark; and the panels'
// refresh and the work-region panel's edits, through the main window. The workpiece panel's
// calls still do nothing (docs/stand-ins.md).

#include "document/seams/panel_services.h"

class TMaterialPanelServices final : public IPanelServices {
 public:
  int GetMaterialState() override;
  int AskMaterialName(int reason) override;
  void SetCurMaterialIndex(int state) override;

  void UpdateToolDlgs(int panel, uint32_t bits) override;
  void EnableWorkRgnEdits(bool onLayout) override;

  // ---- Standing in until those panels are built: nothing turns busy or takes the focus, and
  // the workpiece zero is 0, 0 ----
  void SetWorkpiecePanelBusy(bool busy) override;
  void FocusControl(int controlId) override;
  void GetWorkZero(int32_t& x, int32_t& y) override;
};
