#pragma once
// While the Layers panel is closed: no row repaints and nothing scrolls.

#include "document/seams/layers_panel_services.h"

class TNullLayersPanelServices : public ILayersPanelServices {
 public:
  void RepaintLyrRow(int position) override;
  void UpdateLyrScrollRange() override;
  void ScrollToLyr(int position) override;
};
