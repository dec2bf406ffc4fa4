/*
 * Answers the picture operations' questions by running a dialog and turning its outcome into
 * PICTURE_DLG_OK or PICTURE_DLG_CANCEL; the two crop questions pass on their runners' results as
 * they are. One static object is published through gPictureDlgServices. Output parameters are
 * written only after OK, so a caller's values survive a cancel.
 */
#include "document/ui/qt_picture_dlg_services.h"

#include <QApplication>

#include "common/ui/dialog_texts.h"
#include "document/layers/layer_table.h"
#include "document/ui/crop_dlgs.h"
#include "document/ui/gradient_dlg.h"
#include "document/ui/img_size_dlg.h"
#include "document/ui/set_step_dlg.h"
#include "raster/material/material_step.h"

namespace {

CQtPictureDlgServices& PictureDlgs() {
  static CQtPictureDlgServices services;
  return services;
}

// Runs the dialog over the main window; true on OK.
bool RunOverFrame(QDialog& dlg) {
  PlaceDialogOnFrame(&dlg);
  return dlg.exec() == QDialog::Accepted;
}

}  // namespace

void InstallPictureDlgServices() { gPictureDlgServices = &PictureDlgs(); }

void UninstallPictureDlgServices() {
  if (gPictureDlgServices == &PictureDlgs()) gPictureDlgServices = nullptr;
}

int CQtPictureDlgServices::AskCropLayers() { return RunCropSelLyrsDlg(); }

int CQtPictureDlgServices::AskCropEdge() { return RunCropWPDlg(); }

int CQtPictureDlgServices::AskImageSize(int slot, double& width, double& height) {
  // The order matters: the slot is checked against 0 and MAX_N_LAYERS before GetLyr takes it, and
  // the dialog is built only from a used layer.
  if (!gLayers || slot < 0 || slot >= MAX_N_LAYERS || !gLayers->GetLyr(slot).IsUsed())
    return PICTURE_DLG_CANCEL;
  CDlgImgSize dlg(QApplication::activeWindow(), gLayers->GetLyr(slot), slot);
  if (!RunOverFrame(dlg)) return PICTURE_DLG_CANCEL;
  const TSizePair size = dlg.Result();
  width = size[IMGSIZE_WIDTH];
  height = size[IMGSIZE_HEIGHT];
  return PICTURE_DLG_OK;
}

int CQtPictureDlgServices::AskImageStep(int currentStep, int& newStep) {
  // The Y step unit is read afresh for each dialog, which keeps it for its lifetime.
  CDlgSetStep dlg(QApplication::activeWindow(), currentStep, GetYStepUnit());
  if (!RunOverFrame(dlg)) return PICTURE_DLG_CANCEL;
  newStep = dlg.NewStep();
  return PICTURE_DLG_OK;
}

int CQtPictureDlgServices::AskGradient() {
  CDlgGradient dlg(QApplication::activeWindow());
  return RunOverFrame(dlg) ? PICTURE_DLG_OK : PICTURE_DLG_CANCEL;
}
