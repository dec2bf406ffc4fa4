/*
 * Compares a freshly read Photoshop file with the layers made from it and carries the differences
 * over. UpdatePsdLayout first passes every check that can refuse the update, then opens the
 * undoable operation and goes through the file's records. UpdateLayers finds the layers of a
 * record by name and brings the file's picture to their step, and UpdateLayer decides whether a
 * layer stays, moves or takes new pictures. A record that matches no layer is added as a new one.
 * The shared counts decide the status text and whether the views are refreshed.
 */
#include "document/psd/psd_update.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/files/file_info.h"
#include "common/files/path_names.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/math/rounding.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/cp1251.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_file_names.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/repeat_pass.h"
#include "document/layers/undo_slot.h"
#include "document/psd/psd_layout.h"
#include "document/psd/psd_resample.h"
#include "document/psd/psd_step.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/stone_preview_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/view_services.h"
#include "document/undo/edit_frame.h"
#include "document/undo/undo_record.h"
#include "raster/pictures/img_buf.h"

namespace {

constexpr int OP_UPDATE_PSD = 33275;
constexpr int MSG_PSD_CHANGED = 953;
constexpr int STR_UPDATING = 954, STR_NO_CHANGES = 955, STR_ADDED = 956, STR_CHANGED = 957,
              STR_MOVED = 958, STR_END = 959;
// Half the layout's grid step of 0.1 mm: a smaller move is no move.
constexpr int32_t HALF_GRID_STEP = 800;

std::string LowerAscii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The new picture file holds exactly the layer's picture.
bool SamePicture(const std::string& path, const TImgBuf& picture) {
  // A picture that cannot be compared counts as different, so the layer takes the file's picture
  // instead of being passed over.
  if (!picture.Pixels || picture.IsOffsetCoded) return false;
  TImgBuf fresh;
  std::unique_ptr<TImgFile> file = TImgFile::Open(path, false);
  if (!file || !fresh.AttachFile(file)) return false;
  if (fresh.Width != picture.Width || fresh.Height != picture.Height) return false;
  // Rows are compared over their width only, so padding bytes at a row's end cannot make equal
  // pictures differ.
  for (int y = 0; y < picture.Height; ++y)
    if (std::memcmp(fresh.Row(y), picture.Row(y), static_cast<size_t>(picture.Width)) != 0)
      return false;
  return true;
}

void MarkChanged(TLayer& l) {
  // The mask has one bit for each slot, so the slot must be below 32.
  gLayers->PreviewChangedMask |= 1u << l.Slot;
  gLayers->SetModified(-l.Slot, true, false, true);
}

void RemoveResampled(const std::string& picture, const std::string& mask) {
  DeleteLyrFile(picture);
  if (!mask.empty()) DeleteLyrFile(mask);
}

// Brings one layer up to date with the file's record, picture and mask (empty: none) of the
// layer's size; false on a failure.
bool UpdateLayer(TLayer& l, const TPsdLayer& rec, const std::string& picture,
                 const std::string& mask, bool sameSize, TPsdUpdateCounts& n) {
  TLayers& t = *gLayers;
  const int64_t step = t.PsdStep;
  // This must stay the same formula as in AddPsdLayer, or layers that nobody moved would appear
  // moved. With step 1600, a left edge of 110, an origin of 10 and no offset, x is 160000, which
  // is 10 mm.
  const int32_t x = ClampToInt(step * (rec.Rect.Left - t.ContourOrgX) - t.ContourOfsX);
  const int32_t y = ClampToInt(step * (rec.Rect.Top - t.ContourOrgY) - t.ContourOfsY);
  const bool same = sameSize && SamePicture(picture, l.Img);
  // Masks are not compared, so a record with one goes on to the commit below even when its picture
  // is the same.
  if (same && mask.empty()) {
    // The difference is taken in 64 bits because two clamped positions can lie further apart than
    // an int holds. A move of 800 is ignored, one of 801 is carried out.
    if (std::abs(static_cast<int64_t>(x) - l.X) <= HALF_GRID_STEP &&
        std::abs(static_cast<int64_t>(y) - l.Y) <= HALF_GRID_STEP)
      return true;
    // The undo data of a plain move is the old position alone: the slot's undo picture is deleted,
    // and X and Y are saved before they are overwritten.
    TUndoSlot& e = GetUndoSlot(l.Slot);
    DeleteLyrFile(e.UndoImgPath);
    e.X = l.X;
    e.Y = l.Y;
    gUndo.TouchedMask |= 1u << l.Slot;
    l.X = x;
    l.Y = y;
    CopyLyrToRepeatPasses(l, REPEAT_COPY_POSITION);
    MarkChanged(l);
    ++n.Moved;
    return true;
  }
  // An unchanged picture is passed as an empty path, so that only the mask is handed over. The
  // position follows after the commit, so a failed commit leaves it as it was.
  if (!CommitLayerEdit(l, same ? std::string() : picture, mask, true)) return false;
  l.X = x;
  l.Y = y;
  if (!mask.empty()) l.MaskState.IsMaskOn = CheckPsdLayerFlag(rec, 1);
  CopyLyrToRepeatPasses(l, REPEAT_COPY_POSITION | REPEAT_COPY_PREVIEW);
  MarkChanged(l);
  ++n.Changed;
  return true;
}

// Brings every layout layer made from the record up to date; false on a failure. A layer of
// another step than the layout's takes the file's picture and mask resampled to its step.
bool UpdateLayers(TPsdLayout& psd, const TPsdLayer& rec, bool& matched, TPsdUpdateCounts& n) {
  TLayers& t = *gLayers;
  const int64_t step = t.PsdStep;
  std::string picture, mask;
  psd.GetLayerFileName(picture, rec.Name, false);
  if (rec.HasMask) psd.GetLayerFileName(mask, rec.Name, true);
  const std::string raw = LowerAscii(Utf8From1251(rec.RawName));
  for (int pos = 0; pos < t.Count; ++pos) {
    TLayer* l = t.GetLyrAt(pos);
    std::string name;
    // Repeat passes are left out here because UpdateLayer copies the changes to them from their
    // layer. The search goes on after a match, as several layers may come from one record.
    if (!l || !l->IsRaster() || l->IsRepeat() || !MakeNameFromPath(l->SrcPath, name) ||
        LowerAscii(name) != raw)
      continue;
    matched = true;
    const int64_t ownStep = l->Material.CpStep;
    // The layer's own step is a divisor below.
    if (ownStep <= 0) return false;
    // The picture keeps its size while the file's layer is as large within one of the
    // layer's cells; else it takes the file's size in the layer's step.
    int w = l->Img.Width, h = l->Img.Height;
    const int64_t newW = rec.Rect.Width() * step, newH = rec.Rect.Height() * step;
    // Sizes are compared in 1/16000 mm. With a layout step of 1600 and a layer step of 800, a file
    // width of 100 is 160000: a layer 200 cells wide matches, while one of 199 is off by 800, a
    // whole cell, and gets the new width 160000 / 800 = 200.
    const bool sameSize =
        std::abs(newW - w * ownStep) < ownStep && std::abs(newH - h * ownStep) < ownStep;
    if (!sameSize) {
      // A layer narrower than one cell still gets one, as ResampleBmpToFile refuses a size below
      // 1.
      w = ClampToInt(std::max<int64_t>(1, newW / ownStep));
      h = ClampToInt(std::max<int64_t>(1, newH / ownStep));
    }
    if (ownStep == step) {
      if (!UpdateLayer(*l, rec, picture, mask, sameSize, n)) return false;
      continue;
    }
    // The two names are fixed, so each layer's files must be used up and deleted before the next
    // layer writes its own.
    const std::string resampled = GetCfgDataPath("imge.kwv");
    const std::string resampledMask = mask.empty() ? std::string() : GetCfgDataPath("imgr.kwv");
    // The layer's present picture is the template for the new header, so both files are written
    // before UpdateLayer may replace that picture.
    const bool ok = ResampleBmpToFile(picture, resampled, w, h, &l->Img) &&
                    (mask.empty() || ResampleBmpToFile(mask, resampledMask, w, h, &l->Img)) &&
                    UpdateLayer(*l, rec, resampled, resampledMask, sameSize, n);
    RemoveResampled(resampled, resampledMask);
    if (!ok) return false;
  }
  return true;
}

// Undoes the writing done by the reading when the update is refused. Both names are tried for each
// named record, and a file that does not exist is simply passed over.
void RemoveUpdateFiles(TPsdLayout& psd) {
  for (const TPsdLayer& rec : psd.Layers) {
    if (rec.Name.empty()) continue;
    std::string path;
    psd.GetLayerFileName(path, rec.Name, false);
    unlink(path.c_str());
    psd.GetLayerFileName(path, rec.Name, true);
    unlink(path.c_str());
  }
}

}  // namespace

std::string PsdUpdateText(const TPsdUpdateCounts& c) {
  std::string text = LoadStr(STR_UPDATING);
  if (c.Added) text += FormatF(LoadStr(STR_ADDED).c_str(), c.Added);
  if (c.Changed) text += FormatF(LoadStr(STR_CHANGED).c_str(), c.Changed);
  if (c.Moved) text += FormatF(LoadStr(STR_MOVED).c_str(), c.Moved);
  if (c.Added || c.Changed || c.Moved)
    text += LoadStr(STR_END);
  else
    text += LoadStr(STR_NO_CHANGES);
  return text;
}

int UpdatePsdLayout() {
  TLayers& t = *gLayers;
  const std::string psdPath = t.PsdPath;
  if (psdPath.empty() || !FileExists(psdPath) || t.IsTransform) return 0;
  if (!DocFrameServices().SetLayoutView(true)) return 0;
  ViewServices().SetVectorScreenMode(false);
  TPsdLayout psd;
  // Reading also writes the layers' picture files, so each refusal from here on removes them
  // before it returns.
  if (psd.Read(psdPath, "psdtmp", GetFileDir(psdPath, true), true) != PSD_OK) return 0;
  TLayer& cur = t.GetLyr(t.CurSlot);
  // The user is not asked here: a resolution that fits no step falls back to the current layer's
  // step, which must then equal the layout's in the test below.
  const int step = StepFromPsdResolution(cur.Material.CpStep, false, psd.ResolutionY);
  // Positions and sizes are worked out from the layout's stored step and origin, so they hold only
  // while the file keeps its size and step.
  if (psd.Width != t.PsdWidth || psd.Height != t.PsdHeight || step != t.PsdStep) {
    RemoveUpdateFiles(psd);
    ErrorWinId(MSG_PSD_CHANGED, STR_CAPTION_WARNING);
    return 0;
  }
  // The preview thread reads the current layer's pictures: while it runs nothing changes.
  if (!StonePreviewServices().StopStonePreview()) {
    RemoveUpdateFiles(psd);
    return 0;
  }
  // The undoable operation is opened only after all the other checks, so a refused update leaves
  // no empty undo step.
  if (!BeginUndoableOp(OP_UPDATE_PSD)) {
    RemoveUpdateFiles(psd);
    return 0;
  }

  TPsdUpdateCounts n;
  for (size_t i = 0; i < psd.Layers.size(); ++i) {
    const TPsdLayer& rec = psd.Layers[i];
    if (rec.Skip || rec.IsContour || !CheckPsdLayerFlag(rec, 0) || rec.Name.empty()) continue;
    bool matched = false;
    // A failure ends the loop, not the function: layers already brought up to date stay counted,
    // and the refresh below must still show them.
    if (!UpdateLayers(psd, rec, matched, n)) break;
    if (matched) continue;
    const int slot = AddPsdLayer(psd, static_cast<int>(i), t.PsdStep);
    if (slot < 0) break;
    // The new layer is recorded as added, together with its place in the order, so that undo can
    // take it out again.
    gUndo.SaveLyr(&t.GetLyr(slot), t.GetLyrPos(slot), UNDO_ADDED);
    ++n.Added;
  }
  Ui().SetStatusText(PsdUpdateText(n));
  if (n.Added || n.Changed || n.Moved) {
    t.SetImgFrameLyrs();
    PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD);
    PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
    ViewServices().UpdateView(VIEW_FULL_REFRESH);
  }
  return 1;
}
