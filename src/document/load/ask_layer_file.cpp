/*
 * Asks for a new layer's file and prepares it for loading. Path is rewritten along the way, first
 * to the copy beside the layout and then to the converted file, so each step must work on the
 * current Path and not on the dialog's answer. Layout members need gLayers to exist, since its
 * LayoutPath goes into the member name.
 */
#include "document/load/ask_layer_file.h"

#include <strings.h>

#include "common/files/path_names.h"
#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_file_names.h"
#include "document/layers/layer_names.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/load/layer_load.h"
#include "document/open/picture_to_bmp.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/vec_import_services.h"
#include "raster/pictures/img_file.h"

namespace {

constexpr int TEXT_LAYER_BMP_EXT = 138;
constexpr int TEXT_LAYER_FILTER = 176;

bool IsVectorExt(const std::string& ext) {
  for (const char* e : {".tap", ".nc", ".cnc", ".ncd", ".dxf", ".kvx"})
    if (ext == e) return true;
  return false;
}

// Names the layer after the file and puts the file beside the layout under the member name.
bool TakeIntoLayout(TLayerFileChoice& choice) {
  std::string name;
  if (!MakeNameFromPath(choice.Path, name)) {
    choice.ErrorId = MSG_LOAD_CANT_OPEN;
    return false;
  }
  // Any answer other than IDOK counts as a cancel, which leaves ErrorId at 0.
  if (FindLyrByName(name) >= 0 && DocFrameServices().AskLayerName(name) != IDOK) {
    choice.Cancelled = true;
    return false;
  }
  std::string member = choice.Path;
  MakeLyrFileName(gLayers->LayoutPath, name, member, 0);
  // Compared without regard to case, so a file that already stands under its member name is not
  // copied onto itself.
  if (strcasecmp(member.c_str(), choice.Path.c_str()) != 0) {
    if (!CopyLyrFile(choice.Path, member)) {
      choice.ErrorId = MSG_LOAD_TEMP_FILE;
      return false;
    }
    choice.Path = member;
  }
  return true;
}

// Imports a DXF or G-code file; the path becomes the converted file's.
bool ImportVectors(TLayerFileChoice& choice, const std::string& ext) {
  if (!TImgFile::Open(choice.Path, false)) {
    choice.ErrorId = MSG_LOAD_CANT_OPEN;
    return false;
  }
  const bool gcode = ext != ".dxf";
  std::string converted;
  int zMoves = 0;
  const int done = VecImportServices().ImportVecFile(
      choice.Path, gcode, false, converted, zMoves, choice.OrgOfsX, choice.OrgOfsY, choice.ErrorId);
  // Only 1 is success. Otherwise Path still names the source file, and ErrorId is whatever the
  // importer left there.
  if (done != 1) return false;
  choice.Path = converted;
  // Added to the LYR_FILE_VECTOR bit that AskLayerFile sets, so Kind has to be set before the
  // import.
  if (gcode) choice.Kind |= LYR_FILE_CONVERTED;
  return true;
}

}  // namespace

bool AskLayerFile(TLayerFileChoice& choice, bool layoutMember) {
  choice.ErrorId = 0;
  choice.Cancelled = false;
  TFileDialogRequest req;
  req.DefaultExt = LoadStr(TEXT_LAYER_BMP_EXT);
  req.Filter = LoadStr(TEXT_LAYER_FILTER);
  if (!Ui().FileDialog(req) || req.FileName.empty()) {
    choice.Cancelled = true;
    return false;
  }
  choice.Path = req.FileName;
  if (layoutMember && !TakeIntoLayout(choice)) return false;
  const std::string ext = GetFileExt(choice.Path);
  choice.Kind = IsVectorExt(ext) ? LYR_FILE_VECTOR : LYR_FILE_PICTURE;
  if (choice.Kind == LYR_FILE_PICTURE) return ConvertPictureToBmp(choice.Path, choice.Cancelled);
  // This is already the program's own vector format, so it is used as it is, with no import.
  if (ext == ".kvx") return true;
  return ImportVectors(choice, ext);
}
