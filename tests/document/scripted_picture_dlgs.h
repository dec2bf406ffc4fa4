#pragma once
// The picture operations' dialogs answered from the test's script: each dialog records that it
// was asked (with what it was shown) and gives the planned answer and values; a dialog the test
// did not plan for answers Cancel.

#include <deque>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "document/seams/picture_dlg_services.h"
#include "support/installed_seam.h"

class TScriptedPictureDlgs final : public IPictureDlgServices {
 public:
  // The crop dialogs asked, by number ("959", "984"), in order.
  std::vector<std::string> CropsAsked;
  // Which layers to crop (959): the answers in turn.
  std::deque<int> CropLayersAnswers;
  // Crop to workpiece (984): OK with this edge in micrometres, stored in the options as the
  // dialog does; Cancel when negative.
  int CropEdgeMkm = -1;
  // Image Size: the answer and the new width and height.
  int SizeAnswer = PICTURE_DLG_CANCEL;
  double NewWidth = 0, NewHeight = 0;
  std::vector<int> SizeSlots;  // the slot of each Image Size dialog
  // Change step: the answer and the new step.
  int StepAnswer = PICTURE_DLG_CANCEL;
  int NewStep = 0;
  std::vector<int> StepsShown;  // the current step each step dialog showed

  int AskCropLayers() override {
    CropsAsked.push_back("959");
    if (CropLayersAnswers.empty()) return PICTURE_DLG_CANCEL;
    const int answer = CropLayersAnswers.front();
    CropLayersAnswers.pop_front();
    return answer;
  }
  int AskCropEdge() override {
    CropsAsked.push_back("984");
    if (CropEdgeMkm < 0) return PICTURE_DLG_CANCEL;
    XOptions.ImgCropWpEdgeMkm = CropEdgeMkm;
    return PICTURE_DLG_OK;
  }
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
