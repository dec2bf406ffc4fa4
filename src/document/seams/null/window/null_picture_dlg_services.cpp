/*
 * Gives picture operations an immediate cancel answer while gPictureDlgServices is null, with no
 * dialog to wait for.
 */
#include "document/seams/null/window/null_picture_dlg_services.h"

IPictureDlgServices* gPictureDlgServices = nullptr;

IPictureDlgServices& PictureDlgServices() {
  static TNullPictureDlgServices none;
  return gPictureDlgServices ? *gPictureDlgServices : none;
}

int TNullPictureDlgServices::AskCropLayers() { return PICTURE_DLG_CANCEL; }

int TNullPictureDlgServices::AskCropEdge() { return PICTURE_DLG_CANCEL; }

// Width and height are not written, so they hold a user's choice only when the answer is not a
// cancel.
int TNullPictureDlgServices::AskImageSize(int, double&, double&) { return PICTURE_DLG_CANCEL; }

int TNullPictureDlgServices::AskImageStep(int, int&) { return PICTURE_DLG_CANCEL; }

int TNullPictureDlgServices::AskGradient() { return PICTURE_DLG_CANCEL; }
