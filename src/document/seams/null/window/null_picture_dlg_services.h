#pragma once
// The picture operations' dialogs without a window: each counts as cancelled.

#include "document/seams/picture_dlg_services.h"

class TNullPictureDlgServices : public IPictureDlgServices {
 public:
  int AskCropLayers() override;
  int AskCropEdge() override;
  int AskImageSize(int slot, double& width, double& height) override;
  int AskImageStep(int currentStep, int& newStep) override;
  int AskGradient() override;
};
