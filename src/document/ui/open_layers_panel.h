#pragma once
// The Layers panel as the layer table's (ILayersPanelServices): each request goes to the panel
// open when it comes, so that the panel may open and close while the window lives; while it is
// closed nothing repaints or scrolls.

#include <functional>

class CLayerDlg;

// Installs it; openPanel finds the open Layers panel, nullptr while there is none.
void InstallLayersPanelServices(std::function<CLayerDlg*()> openPanel);
// Takes it away again when it is installed (the window goes).
void UninstallLayersPanelServices();
