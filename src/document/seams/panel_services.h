#pragma once
// What the layer table asks of the tool panels: their refresh, the work-region panel's edits,
// the workpiece panel while a message shows and its zero point, and the Materials panel's
// unsaved edits of the current material. The core's services install the answers of the panels
// and the material tables (materials/material_panel_services); without them the do-nothing
// version (null/core/null_panel_services.h) refreshes nothing and every dialog answers Cancel.

#include <cstdint>

// Tool panel refresh: every panel (ALL_PANELS) or one by its index (PANEL_* of
// common/frame/panel_rules.h), with the bits of what to show again; bit 31 updates which
// controls are enabled.
constexpr int ALL_PANELS = -1;
constexpr uint32_t PANEL_ALL = 0x7fffffff;
constexpr uint32_t PANEL_ENABLE = 0x80000000;
constexpr uint32_t PANEL_ALL_AND_ENABLE = PANEL_ALL | PANEL_ENABLE;
// The workpiece panel's values that follow the image frame.
constexpr uint32_t PANEL_FRAME_VALUES = 63;

class IPanelServices {
 public:
  virtual ~IPanelServices() = default;
  // The tool panel of the index, or every one (ALL_PANELS), refreshes with the bits.
  virtual void UpdateToolDlgs(int panel, uint32_t bits) = 0;
  // The work-region panel enables or disables its edits and refreshes.
  virtual void EnableWorkRgnEdits(bool enable) = 0;
  // The workpiece panel is busy while a message shows; the focus goes to one of its controls.
  virtual void SetWorkpiecePanelBusy(bool busy) = 0;
  virtual void FocusControl(int controlId) = 0;
  // The workpiece zero point, 1/16000 mm.
  virtual void GetWorkZero(int32_t& x, int32_t& y) = 0;
  // The mark that the current material has unsaved edits; the "Save material" dialog (its
  // answer, IDCANCEL to stop); setting the mark.
  virtual int GetMaterialState() = 0;
  virtual int AskMaterialName(int reason) = 0;
  virtual void SetCurMaterialIndex(int state) = 0;
};

extern IPanelServices* gPanelServices;

// The installed services, or the do-nothing ones.
IPanelServices& PanelServices();
