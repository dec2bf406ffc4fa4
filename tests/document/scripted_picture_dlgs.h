#pragma once
// The picture operations' dialogs answered from the test's script: each dialog records that it
// was asked (with what it was shown) and gives the planned answer and values; a dialog the test
// did not plan for answers Cancel.

#include <vector>

#include "document/seams/picture_dlg_services.h"
#include "support/installed_seam.h"

class TScriptedPictureDlgs final : public IPictureDlgServices {
 public:
  // Image Size: the answer and the new width and height.
  int SizeAnswer = PICTURE_DLG_CANCEL;
  double NewWidth = 0, NewHeight = 0;
  std::vector<int> SizeSlots;  // the slot of each Image Size dialog
  // Change step: the answer and the new step.
  int StepAnswer = PICTURE_DLG_CANCEL;
  int NewStep = 0;
  std::vector<int> StepsShown;  // the current step each step dialog showed

  int AskCropLayers() override { return PICTURE_DLG_CANCEL; }
  int AskCropEdge() override { return PICTURE_DLG_CANCEL; }
  int AskImageSize(int slot, double& width, double& height) override {
    SizeSlots.push_back(slot);
    if (SizeAnswer != PICTURE_DLG_OK) return SizeAnswer;
    width = NewWidth;
    height = NewHeight;
    return PICTURE_DLG_OK;
  }
  int AskImageStep(int currentStep, int& newStep) override {
    StepsShown.push_back(currentStep);
    if (StepAnswer != PICTURE_DLG_OK) return StepAnswer;
    newStep = NewStep;
    return PICTURE_DLG_OK;
  }
  int AskGradient() override { return PICTURE_DLG_CANCEL; }

 private:
  TInstalledSeam<IPictureDlgServices> Installed{gPictureDlgServices, this};
};
