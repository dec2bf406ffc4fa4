#pragma once
// What the layer table asks of the Layers panel: repainting its rows, its scroll range and
// scrolling to a row. The open Layers panel (document/ui/layer_dlg.h) answers, reached through
// document/ui/open_layers_panel.h, which the window's services install; without the window the
// do-nothing version (null/null_layers_panel_services.h) answers.

class ILayersPanelServices {
 public:
  virtual ~ILayersPanelServices() = default;
  // Repaints one row (display position), or every row (-1).
  virtual void RepaintLyrRow(int position) = 0;
  // The scroll range follows the layer count; the list scrolls to a row.
  virtual void UpdateLyrScrollRange() = 0;
  virtual void ScrollToLyr(int position) = 0;
};

extern ILayersPanelServices* gLayersPanelServices;

// The installed services, or the do-nothing ones.
ILayersPanelServices& LayersPanelServices();
