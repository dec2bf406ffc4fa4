#include "document/open/open_picture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "common/config/recent_docs.h"
#include "common/files/path_names.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_colors.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/repeat_pass.h"
#include "document/layouts/layout_file.h"
#include "document/layouts/layout_workpiece_check.h"
#include "document/open/picture_to_bmp.h"
#include "document/open/workpiece_record_apply.h"
#include "document/seams/scan_surface_services.h"
#include "document/seams/vec_import_services.h"
#include "document/undo/undo_record.h"

namespace {

// The load of a repeat pass kept by the working layout: it shares its base's picture.
constexpr int PICTURE_PASS_MARK = 0x80;

// What the working layout keeps for the file.
struct TWorkLayout {
  TLayoutFile File;
  bool Found = false;
  bool HeaderValid = false;
  TLayoutHeader Header;
  bool WorkpieceValid = false;
  TLayoutWorkpiece Workpiece;
  bool HasRecord = false;
  TLayoutLayer Record;
  std::string Mask;
};

void ReadWorkLayout(const std::string& path, TWorkLayout& w) {
  w.Found = w.File.OpenRecentFor(path, gRecentDocs) != 0;
  if (!w.Found) return;
  w.HeaderValid = w.File.CheckHeader(&w.Header, nullptr) != 0;
  std::string contour, psd;
  w.WorkpieceValid = w.File.GetWorkpieceRecord(w.Workpiece, contour, psd) &&
                     CheckWorkpieceRecord(w.Workpiece, 1) != 0;
  std::string picture;
  if (w.File.GetLyrRecord(0, w.Record, picture, w.Mask) && SameRecentPath(picture, path))
    w.HasRecord = true;
  else
    w.Mask.clear();
}

// Converts a G-code or DXF file into the program's vector format; the path then names the
// converted file. False when it was not converted (the state says why).
bool ImportVectors(std::string& path, TOpenState& state) {
  std::string converted;
  int zWithXy = 0, errorId = 0;
  const bool isGCode = GetFileExt(path) != ".dxf";
  const int result = VecImportServices().ImportVecFile(path, isGCode, false, converted, zWithXy,
                                                       state.OrgX, state.OrgY, errorId);
  if (result != 1) {
    state.FailWith(errorId);
    return false;
  }
  if (zWithXy > 0 && YesNoDialogId(MSG_OPEN_Z_WITH_XY, MSG_CAPTION_WARN,
                                   MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
    state.Quiet = true;
    return false;
  }
  path = converted;
  state.VecConverted = true;
  return true;
}

// The repeat passes the working layout keeps for a file of the kind; false when one of them
// could not be read or loaded.
bool LoadWorkPasses(CKweltDoc& doc, const TWorkLayout& w, int loadFlags, bool vector) {
  bool sound = true;
  for (int k = 1; k < w.Header.NLayerRecords; ++k) {
    TLayoutLayer rec;
    std::string picture, mask;
    if (!w.File.GetLyrRecord(k, rec, picture, mask)) {
      sound = false;
      continue;
    }
    if (!(rec.Flags & LF_REPEAT) || ((rec.Flags & LF_VECTOR) != 0) != vector) continue;
    std::unique_ptr<TImgFile> none;
    int errorId = 0;
    const int slot = doc.LoadLayer(loadFlags | PICTURE_PASS_MARK | LOAD_LAYOUT | LOAD_ADD, rec.Slot,
                                   none, &rec, picture.empty() ? nullptr : &picture,
                                   mask.empty() ? nullptr : &mask, errorId, nullptr);
    if (slot < 0 || errorId != 0) sound = false;
  }
  LinkRepeatPasses();
  return sound;
}

// Keeps the file as it was opened, for "Undo to open file".
void KeepOpenFileCopy(const std::string& path) {
  if (gUndo.OpenFileCopy.empty() || !CopyLyrFile(path, gUndo.OpenFileCopy)) return;
  chmod(gUndo.OpenFileCopy.c_str(), S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
}

}  // namespace

void OpenSingleFile(CKweltDoc& doc, std::string& path, TOpenKind kind, TOpenState& state) {
  TWorkLayout work;
  ReadWorkLayout(path, work);
  const bool vector = kind == TOpenKind::Vector || kind == TOpenKind::Path;
  if (kind == TOpenKind::Path && !ImportVectors(path, state)) return;
  if (kind == TOpenKind::Other) {
    bool cancelled = false;
    if (!ConvertPictureToBmp(path, cancelled)) {
      state.Quiet = true;
      return;
    }
  }
  if (!state.File || state.File->Path() != path) {
    // The layer reads the converted file, not the one the user chose.
    state.File = TImgFile::Open(path, access(path.c_str(), W_OK) == 0);
    if (!state.File) {
      state.Fail(MSG_OPEN_IMAGE);
      return;
    }
  }
  DeleteAllLyrs(false);
  int loadFlags = vector ? LOAD_VECTOR : 0;
  if (!work.HeaderValid || work.Header.NLayerRecords < 2) loadFlags |= LOAD_NO_MATERIAL;
  int errorId = 0;
  const int slot =
      doc.LoadLayer(loadFlags | LOAD_ADD, 0, state.File, work.HasRecord ? &work.Record : nullptr,
                    &path, work.Mask.empty() ? nullptr : &work.Mask, errorId, nullptr);
  if (slot < 0) {
    if (gLayers->Count == 0) DeleteAllLyrs(true);
    state.FailWith(errorId);
    return;
  }
  if (work.Found) {
    bool warn = !work.HeaderValid;
    if (work.HeaderValid) {
      if (work.Header.NLayerRecords >= 2 && !LoadWorkPasses(doc, work, loadFlags, vector))
        warn = true;
      RelinkLyrMaterials();
    }
    if (warn) ErrorWinId(MSG_OPEN_ADJUST_LAYERS, MSG_CAPTION_WARN);
  }
  if (work.WorkpieceValid) {
    ApplyLayoutView(work.Workpiece);
    ScanSurfaceServices().OpenScanGridOfSize(work.Workpiece.ScanGridSize);
  }
  gLayers->ShowLyr(-1, true, false);
  KeepOpenFileCopy(path);
}
