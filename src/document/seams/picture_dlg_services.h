#pragma once
// The questions the picture operations put to the user in dialogs of their own: which layers
// a crop takes, the workpiece edge of a crop to the workpiece, the new size of a picture, the
// new raster step and the settings of the halftone gradient. The window answers them; without
// one (a core used headless) every dialog counts as cancelled.

// Results of the dialogs.
constexpr int PICTURE_DLG_OK = 1;
constexpr int PICTURE_DLG_CANCEL = 2;
// Answers of the crop choice.
constexpr int CROP_SELECTED_LAYERS = 6;
constexpr int CROP_CURRENT_LAYER = 7;

class IPictureDlgServices {
 public:
  virtual ~IPictureDlgServices() = default;
  // Dialog 959: CROP_SELECTED_LAYERS, CROP_CURRENT_LAYER or PICTURE_DLG_CANCEL.
  virtual int AskCropLayers() = 0;
  // Dialog 984: PICTURE_DLG_OK with the edge stored in XOptions.ImgCropWpEdgeMkm, else
  // PICTURE_DLG_CANCEL with the options as they were.
  virtual int AskCropEdge() = 0;
  // Dialog 160 on the slot's layer: PICTURE_DLG_OK with the new width and height (picture
  // pixels for a raster layer, millimetres for a vector layer; its proportional flag and units
  // mode stored in the options), else PICTURE_DLG_CANCEL.
  virtual int AskImageSize(int slot, double& width, double& height) = 0;
  // Dialog 667 with the current step (1/16000 mm): PICTURE_DLG_OK with the new step on the
  // machine's step grid, else PICTURE_DLG_CANCEL.
  virtual int AskImageStep(int currentStep, int& newStep) = 0;
  // Dialog 430: PICTURE_DLG_OK with the gradient settings stored in the options, else
  // PICTURE_DLG_CANCEL.
  virtual int AskGradient() = 0;
};

extern IPictureDlgServices* gPictureDlgServices;

// The installed services, or those of no window, which cancel every dialog.
IPictureDlgServices& PictureDlgServices();
