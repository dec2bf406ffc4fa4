#pragma once
// The picture operations' dialogs for tests: each answers from the test's script and records
// that it was shown. The crop-edge dialog stores its edge in the options as the real one does.
// Installed for the lifetime of the object.

#include <deque>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "document/seams/picture_dlg_services.h"
#include "support/installed_seam.h"

class TScriptedPictureDlgs final : public IPictureDlgServices {
 public:
  // Answers of dialog 959, in turn; without one it is cancelled.
  std::deque<int> CropLayersAnswers;
  // The edge dialog 984 answers OK with this edge in micrometres, or is cancelled when negative.
  int CropEdgeMkm = -1;
  std::vector<std::string> Shown;

  int AskCropLayers() override {
    Shown.push_back("959");
    if (CropLayersAnswers.empty()) return PICTURE_DLG_CANCEL;
    const int answer = CropLayersAnswers.front();
    CropLayersAnswers.pop_front();
    return answer;
  }
  int AskCropEdge() override {
    Shown.push_back("984");
    if (CropEdgeMkm < 0) return PICTURE_DLG_CANCEL;
    XOptions.ImgCropWpEdgeMkm = CropEdgeMkm;
    return PICTURE_DLG_OK;
  }
  int AskImageSize(int, double&, double&) override { return Unplanned("160"); }
  int AskImageStep(int, int&) override { return Unplanned("667"); }
  int AskGradient() override { return Unplanned("430"); }

 private:
  int Unplanned(const char* dialog) {
    Shown.push_back(dialog);
    return PICTURE_DLG_CANCEL;
  }
  TInstalledSeam<IPictureDlgServices> Installed{gPictureDlgServices, this};
};
