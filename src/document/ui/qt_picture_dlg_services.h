#pragma once
// The window's answers to the picture operations' questions: each one runs its dialog over the
// main window.

#include "document/seams/picture_dlg_services.h"

class CQtPictureDlgServices final : public IPictureDlgServices {
 public:
  int AskCropLayers() override;
  int AskCropEdge() override;
  // A slot that holds no used layer is cancelled at once.
  int AskImageSize(int slot, double& width, double& height) override;
  // The new step is kept on the grid of the machine's Y motor step.
  int AskImageStep(int currentStep, int& newStep) override;
  int AskGradient() override;
};

// Installs the window's dialogs as the picture operations' (the window's services do, as the
// main frame is made), and takes them away again when they are still installed.
void InstallPictureDlgServices();
void UninstallPictureDlgServices();
