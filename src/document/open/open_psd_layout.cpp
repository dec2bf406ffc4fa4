/*
 * Builds a layout from a Photoshop file and saves it beside that file or where the user chooses.
 * The layout's name and path are settled first, then the file is read, and only after that is a
 * new layout made in the layer table, so stopping or a read failure before that point ends the
 * open early. The file's resolution then fixes the raster step, which the workpiece size and the
 * added layers share. The contour layer, if it can be used, gives the workpiece its outline;
 * otherwise the workpiece is a rectangle of the picture's size. Layers that fail are counted and
 * reported together, and the layout is saved last.
 */
#include "document/open/open_psd_layout.h"

#include <unistd.h>

#include "common/files/file_info.h"
#include "common/files/path_names.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_file_names.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/psd/psd_layout.h"
#include "document/psd/psd_step.h"
#include "document/psd/workpiece_from_image.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/document_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/view_services.h"
#include "document/seams/workpiece_services.h"

namespace {

constexpr int MSG_LAYOUT_EXISTS = 949;
constexpr int MSG_STEP_CHANGED = 950;
constexpr int MSG_LAYERS_FAILED = 951;
constexpr int MSG_NO_CONTOUR = 952;
constexpr int STR_FILTER_LAYOUTS = 245;
// The "Save material" dialog for a new material: No gives the material back from the table.
constexpr int MATERIAL_SAVE_NEW = 6;

// The layout's name from the file's name, or from the layer-name dialog. False on Cancel.
bool MakeLayoutName(const std::string& psdPath, std::string& name) {
  if (MakeNameFromPath(psdPath, name)) return true;
  name.clear();
  // OK with an empty name counts as a stop too, since the name becomes part of the layout's path.
  return DocFrameServices().AskLayerName(name) == IDOK && !name.empty();
}

// The contour layer's picture becomes the workpiece contour; without it the offsets go.
bool TakeContour(TPsdLayout& psd) {
  TLayers& t = *gLayers;
  // A negative index means the file has no contour layer, which is no error and shows no message.
  if (psd.ContourIndex < 0) return false;
  const TPsdLayer& c = psd.Layers[static_cast<size_t>(psd.ContourIndex)];
  std::string picture;
  psd.GetLayerFileName(picture, c.Name, false);
  if (SetWorkpieceFromImage(picture)) {
    // The contour's top left corner in the file is kept as its origin.
    t.ContourOrgX = c.Rect.Left;
    t.ContourOrgY = c.Rect.Top;
    // The picture only carried the outline into the workpiece, so its file is removed once that
    // has worked.
    unlink(picture.c_str());
    return true;
  }
  t.ContourOrgX = t.ContourOrgY = 0;
  t.ContourOfsX = t.ContourOfsY = 0;
  ErrorWinId(MSG_NO_CONTOUR, STR_CAPTION_ERROR);
  return false;
}

// A material still called "New_Material" is saved under a name of the user's first.
void EnsureMaterialNamed(const TMaterial& material) {
  if (material.IsNewMaterial()) PanelServices().AskMaterialName(MATERIAL_SAVE_NEW);
}

}  // namespace

bool ConfirmLayoutPath(std::string& layoutPath) {
  if (!FileExists(layoutPath)) return true;
  const int answer = YesNoDialog(FormatPathText(MSG_LAYOUT_EXISTS, layoutPath), STR_CAPTION_WARNING,
                                 MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2);
  if (answer == IDYES) return true;
  // Only No goes on to the file dialog; Cancel, or any other way out of the question, stops the
  // open.
  if (answer != IDNO) return false;
  TFileDialogRequest req;
  req.Save = true;
  req.DefaultExt = "kwl";
  req.Filter = LoadStr(STR_FILTER_LAYOUTS);
  req.FileName = layoutPath;
  std::string name;
  // A path that gives no layout name is no choice: the dialog comes again.
  do {
    if (!Ui().FileDialog(req) || req.FileName.empty()) return false;
  } while (!MakeNameFromPath(req.FileName, name));
  layoutPath = req.FileName;
  return true;
}

bool OpenPsdLayout(CKweltDoc& doc, std::string& path) {
  std::string name;
  if (!MakeLayoutName(path, name)) return false;
  const std::string folder = GetFileDir(path, true);
  std::string layoutPath = folder + name + ".kwl";
  if (!ConfirmLayoutPath(layoutPath)) return false;
  // The user may have chosen another path in the question, so the name is taken again from the
  // final one before the layers are read under it.
  MakeNameFromPath(layoutPath, name);
  ViewServices().SetVectorScreenMode(false);

  TPsdLayout psd;
  if (psd.Read(path, name, folder, false) != PSD_OK) return false;
  TLayers& t = *gLayers;
  if (!t.MakeLayout(layoutPath)) return false;

  // This is a reference into the layer table, so a new step set below changes the current layer
  // itself.
  TMaterial& material = t.GetLyr(t.CurSlot).Material;
  const int step = StepFromPsdResolution(material.CpStep, true, psd.ResolutionY);
  if (step < 0) return false;
  // The speed is normalized after the step is changed and before the user is asked for a name, so
  // the material is complete when it is named.
  if (step != material.CpStep) {
    material.CpStep = step;
    material.NormSpeed(XOptions);
    EnsureMaterialNamed(material);
    ErrorWinStr(FormatF(LoadStr(MSG_STEP_CHANGED).c_str(), step / 16000.0), STR_CAPTION_WARNING);
  }
  const bool contour = TakeContour(psd);
  t.PsdPath = path;
  t.PsdWidth = psd.Width;
  t.PsdHeight = psd.Height;
  t.PsdStep = step;
  // Without a contour the workpiece is the whole picture, pixels times step. The product is formed
  // in 64 bits and then clamped: 30000 pixels at a step of 100000 give 3,000,000,000, more than a
  // 32-bit int holds.
  if (!contour) {
    doc.Stone.Shape = STONE_RECT;
    doc.Stone.Width = ClampToInt(static_cast<int64_t>(psd.Width) * step);
    doc.Stone.Height = ClampToInt(static_cast<int64_t>(psd.Height) * step);
    WorkpieceServices().SetStoneShape(doc.Stone, true);
  }
  int failed = 0;
  for (size_t i = 0; i < psd.Layers.size(); ++i) {
    const TPsdLayer& l = psd.Layers[i];
    if (l.Skip || l.IsContour || !CheckPsdLayerFlag(l, 0) || l.Name.empty()) continue;
    if (AddPsdLayer(psd, static_cast<int>(i), step) < 0) ++failed;
  }
  // A file without layers but with merged channels still gives one layer; index -1 stands for that
  // merged picture. A failure here is counted like that of a layer.
  if (psd.Layers.empty() && !psd.MergedChannels.empty() && AddPsdLayer(psd, -1, step) < 0)
    ++failed;
  if (failed > 0)
    ErrorWinStr(FormatF(LoadStr(MSG_LAYERS_FAILED).c_str(), failed), STR_CAPTION_WARNING);
  PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD);
  DocumentServices().SaveFile(layoutPath);
  // The caller's path changes only now, so after an early return it still names the Photoshop
  // file.
  path = layoutPath;
  return true;
}
