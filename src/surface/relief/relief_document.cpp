#include "surface/relief/relief_document.h"

#include <unistd.h>

#include <cmath>

#include "common/files/data_folder.h"
#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "document/seams/document_services.h"
#include "document/seams/view_services.h"
#include "raster/pictures/img_buf.h"
#include "document/undo/undo_record.h"
#include "raster/pictures/blank_bmp8.h"
#include "surface/relief/relief.h"

namespace {

constexpr int MSG_RELIEF_CANT_SAVE = 61125;

std::string ReliefWorkPath() { return gDoc ? gDoc->ReliefWorkFile : GetCfgDataPath("imgx.kwv"); }
std::string ReliefSwapPath() { return gDoc ? gDoc->SwapFile : GetCfgDataPath("imgxu.kwv"); }

// The grid of a new relief: the scan area over the step, one more cell each way without a mask
// picture (whose pixels are the cells themselves).
// A count past the file's limit gives 0, which the relief refuses.
int32_t NewReliefCells(double sizeMm, double stepMm, bool maskPicture, int32_t limit) {
  if (!(stepMm > 0)) return 0;
  const double n = std::round(sizeMm / stepMm) + (maskPicture ? 0 : 1);
  return n >= 1 && n <= limit ? static_cast<int32_t>(n) : 0;
}

// The current layer becomes the relief's picture: a blank 8-bit picture of the grid, mapped.
bool MakeReliefLayerPicture() {
  if (!gLayers) return true;
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  l.Flags = (l.Flags & ~(LF_VECTOR | LF_PLACEHOLDER)) | LF_USED | LF_RASTER | LF_VISIBLE;
  if (!WriteBlankBmp8(l.ImgPath, gRelief.Columns, gRelief.Rows, 0, false, true,
                      XOptions.ScanOpt.SurfStepS))
    return false;
  return MapLyrFile(l.Img, l.ImgPath);
}

// The relief's figures and picture after its cells changed wholesale.
void ShowReliefAgain() {
  gRelief.UpdateStats();
  gRelief.MakeMaskImage();
}

}  // namespace

int OpenReliefDocument(const std::string& path, int& errorId, bool create) {
  errorId = 0;
  gRelief.CloseFile(true);
  const std::string work = ReliefWorkPath();
  if (!CopyLyrFile(path, work)) {
    errorId = MSG_RELIEF_CANT_LOAD;
    return 0;
  }
  const TSurfScanOpt& s = XOptions.ScanOpt;
  if (create) {
    const bool maskPicture = !s.MaskImgName.empty();
    gRelief.Columns = NewReliefCells(s.SurfImgWMm, s.SurfStepS, maskPicture, RELIEF_MAX_COLUMNS);
    gRelief.Rows = NewReliefCells(s.SurfImgHMm, s.SurfStepS, maskPicture, RELIEF_MAX_ROWS);
    gRelief.Stride = ReliefStride(gRelief.Columns);
  }
  gRelief.IsRefined = 0;
  gRelief.NTouches = 0;
  gRelief.SecPerPoint = -1;
  // A relief opens with its raw heights shown, whatever the one before showed.
  gRelief.FilterState = 0;
  if (!gRelief.OpenFile(work, create)) {
    gRelief.CloseFile(true);
    errorId = MSG_RELIEF_CANT_LOAD;
    return 0;
  }
  if (!MakeReliefLayerPicture()) {
    gRelief.CloseFile(true);
    errorId = MSG_RELIEF_CANT_CREATE_IMAGE;
    return 0;
  }
  gRelief.FileName = path;
  ShowReliefAgain();
  // A scanned relief read back from its file is shown as its scan left it: filtered.
  if (!create && gRelief.NMeasured > 0) gRelief.SetFilterState(true, false);
  if (gLayers) gLayers->ModifiedMask = 0;
  if (gDoc) gDoc->AskName = 0;
  if (gMainFrame) gMainFrame->ResetView3D(false);
  return 1;
}

int ReopenReliefWorkCopy() {
  const std::string work = ReliefWorkPath();
  if (!gRelief.OpenFile(work, false)) {
    gRelief.CloseFile(false);
    return 0;
  }
  TImgBuf* picture = gLayers ? &gLayers->GetLyr(gLayers->CurSlot).Img : nullptr;
  if (picture && (picture->Width != gRelief.Columns || picture->Height != gRelief.Rows) &&
      !MakeReliefLayerPicture()) {
    gRelief.CloseFile(false);
    return 0;
  }
  ShowReliefAgain();
  return 1;
}

void DropReliefDocument() {
  gRelief.CloseFile(true);
  gRelief.Reset();
}

int TReliefDocServices::OpenRelief(const std::string& path, int& errorId, bool newRelief) {
  return OpenReliefDocument(path, errorId, newRelief);
}

bool TReliefDocServices::HasRelief() { return gRelief.IsOpen(); }

bool TReliefDocServices::SaveRelief(const std::string& path) {
  if (!gRelief.IsOpen()) return false;
  TReliefHeader h;
  gRelief.FillHeader(h, false, -1);
  h.WorkTimeMs = gRelief.Hdr->WorkTimeMs;
  gRelief.FillHeader(h, true, -1);
  if (!CopyLyrFile(gRelief.WorkPath, path)) {
    ErrorWinStr(FormatPathText(MSG_RELIEF_CANT_SAVE, path), STR_CAPTION_ERROR);
    return false;
  }
  gRelief.FileName = path;
  return true;
}

void TReliefDocServices::UndoRelief() {
  if (!gLayers) return;
  const std::string undoFile = GetUndoSlot(gLayers->CurSlot).UndoImgPath;
  if (undoFile.empty() || access(undoFile.c_str(), F_OK) != 0) return;
  ViewServices().SetWaitCursor(true);
  const std::string work = ReliefWorkPath(), swap = ReliefSwapPath();
  gRelief.CloseFile(false);
  // working copy -> second name, undo file -> working copy, second name -> undo file; a step
  // that fails takes the ones before it back, so that the relief stays as it was.
  bool exchanged = false;
  if (MoveLyrFile(work, swap)) {
    if (!MoveLyrFile(undoFile, work)) {
      MoveLyrFile(swap, work);
    } else if (!MoveLyrFile(swap, undoFile)) {
      MoveLyrFile(work, undoFile);
      MoveLyrFile(swap, work);
    } else {
      exchanged = true;
    }
  }
  if (!exchanged) ReopenReliefWorkCopy();
  if (exchanged && ReopenReliefWorkCopy()) {
    gUndo.IsRedo = !gUndo.IsRedo;
    gLayers->SetModified(-gLayers->CurSlot, true, true, true);
    DocumentServices().UpdateTitle();
  } else {
    gUndo.Clear();
  }
  ViewServices().SetWaitCursor(false);
}
