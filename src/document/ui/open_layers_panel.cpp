/*
 * Forwards the layer table's repaint and scroll requests to whichever panel the stored finder
 * returns at that moment. One static object holds the finder and is published through
 * gLayersPanelServices, so installing again merely replaces the finder.
 */
#include "document/ui/open_layers_panel.h"

#include <utility>

#include "document/seams/layers_panel_services.h"
#include "document/ui/layer_dlg.h"

namespace {

class TOpenLayersPanel final : public ILayersPanelServices {
 public:
  std::function<CLayerDlg*()> OpenPanel;

  void RepaintLyrRow(int position) override {
    if (CLayerDlg* panel = Open()) panel->RepaintLyrRow(position);
  }
  void UpdateLyrScrollRange() override {
    if (CLayerDlg* panel = Open()) panel->UpdateLyrScrollRange();
  }
  void ScrollToLyr(int position) override {
    if (CLayerDlg* panel = Open()) panel->ScrollToLyr(position);
  }

 private:
  CLayerDlg* Open() const { return OpenPanel ? OpenPanel() : nullptr; }
};

TOpenLayersPanel& OpenLayersPanel() {
  static TOpenLayersPanel services;
  return services;
}

}  // namespace

void InstallLayersPanelServices(std::function<CLayerDlg*()> openPanel) {
  OpenLayersPanel().OpenPanel = std::move(openPanel);
  gLayersPanelServices = &OpenLayersPanel();
}

void UninstallLayersPanelServices() {
  // When another object has been installed since, both it and the finder here are left alone.
  if (gLayersPanelServices != &OpenLayersPanel()) return;
  gLayersPanelServices = nullptr;
  // Releases whatever the finder captured; Open() then yields nullptr.
  OpenLayersPanel().OpenPanel = nullptr;
}
