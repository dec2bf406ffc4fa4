#include "document/clipboard/paste_clipboard.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/clipboard/clip_bmp.h"
#include "document/clipboard/clip_state.h"
#include "document/clipboard/clipboard_services.h"
#include "document/clipboard/copy_selection.h"
#include "document/clipboard/clip_metafile.h"
#include "document/clipboard/paste_names.h"
#include "document/clipboard/vector_paste.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_add.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/materials_panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/document_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/view_services.h"
#include "document/undo/undo_record.h"
#include "document/undo/edit_frame.h"
#include "raster/pictures/img_file.h"

namespace {

constexpr int OP_PASTE = 840;
constexpr int MSG_CANT_PASTE = 671, MSG_NO_PICTURE = 842, MSG_NOT_8BIT = 806,
              MSG_CANT_PASTE_FILE = 402, MSG_STEP_DIFFERS = 981;
constexpr int32_t MIN_STEP = 160, MAX_STEP = 12800;

// The picture on the clipboard as BMP bytes: the program's own form first, else a grey picture
// another program offers. 0, or the message id.
int ReadClipPicture(std::vector<uint8_t>& bytes) {
  IClipboardServices& clip = ClipboardServices();
  if (clip.Get(CLIP_MIME_BMP, bytes)) return 0;
  switch (clip.GetPicture(bytes)) {
    case CLIP_PICTURE_GREY: return 0;
    case CLIP_PICTURE_OTHER: return MSG_NOT_8BIT;
    default: return MSG_NO_PICTURE;
  }
}

// The smallest rectangle of the checked picture holding every pixel that is not black.
TRect FindContent(const std::vector<uint8_t>& bytes, const TBmpInfo& info) {
  const int height = std::abs(info.Height);
  int left = info.Width, right = 0, top = height, bottom = 0;
  for (int y = 0; y < height; ++y) {
    const uint64_t stored = info.Height < 0 ? y : height - 1 - y;
    const uint8_t* row = bytes.data() + info.PixelOffset + stored * info.Stride();
    int first = 0;
    while (first < info.Width && row[first] == 0) ++first;
    if (first == info.Width) continue;
    int last = info.Width - 1;
    while (row[last] == 0) --last;
    left = std::min(left, first);
    right = std::max(right, last + 1);
    top = std::min(top, y);
    bottom = y + 1;
  }
  return left < right ? TRect{left, top, right, bottom} : TRect{};
}

// The cropped layer's step: the picture's, within the program's limits; when it differs from
// the material's, the Materials panel shows and the user may take it for the material, as if
// typed into the panel's step.
void OfferPictureStep(TLayer& l, int32_t pictureStep) {
  int32_t step = pictureStep < 1 ? l.Material.CpStep : pictureStep;
  step = std::clamp(step, MIN_STEP, MAX_STEP);
  if (step == l.Material.CpStep) return;
  MaterialsPanelServices().ShowMaterialsPanel(false);
  const std::string text = FormatF(LoadStr(MSG_STEP_DIFFERS).c_str(), step / 16000.0);
  if (YesNoDialog(text, STR_CAPTION_WARNING, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  TLyrParamDrop drop;
  drop.Slot = l.Slot;
  drop.ControlId = MTC_STEP;
  drop.Value = step / 16000.0;
  MaterialsPanelServices().TakeLyrParam(drop);
}

// The picture as a new layer of the layout. 1 done, 0 with msg.
int PasteDibIntoLayout(std::vector<uint8_t>& bytes, const TBmpInfo& info, bool own, int& msg) {
  std::string path;
  if (!AskPasteLayerName(path, false)) {
    msg = -1;
    return 0;
  }
  if (!BeginUndoableOp(OP_PASTE)) {
    msg = -1;
    return 0;
  }
  TLayers& t = *gLayers;
  const int32_t d = info.YPelsPerMeter;
  const int32_t pixel = ClipPixelStep(d);
  const int height = std::abs(info.Height);
  own = own && d >= 1 && pixel > 0 && gClipState.ExtW / pixel == info.Width &&
        gClipState.ExtH / pixel == height;
  const bool crop = gClipState.CropOnPaste;
  const TRect part = crop ? FindContent(bytes, info) : TRect{};
  bool ok = (!crop || part.right > part.left) && WriteClipBmpFile(bytes, info, part, path);
  // The picture is in its file now: its bytes go before the layer loads.
  std::vector<uint8_t>().swap(bytes);
  // Making the new layer current and placing it would each build its picture contour anew:
  // the end of the paste builds it once.
  std::optional<TPictContourHold> contourHold(std::in_place);
  int slot = -1;
  if (ok) {
    std::unique_ptr<TImgFile> file = TImgFile::Open(path, false);
    slot = file ? t.AddLyrFromFile(0, file, path, {}, nullptr) : -1;
    ok = slot >= 0;
    // Making the new layer current started its trace, which the end of the paste starts
    // anew: meanwhile it would only hold a third copy of the picture, its cell map.
    if (ok) TraceServices().StopTraceCalc();
  }
  if (ok) {
    TLayer& l = t.GetLyr(slot);
    if (crop) {
      OfferPictureStep(l, pixel);
      const int32_t step = l.Material.CpStep;
      l.SrcOfsX = part.left;
      l.SrcOfsY = part.top;
      l.X = step * part.left - t.ContourOfsX + (own ? gClipState.OrgX : 0);
      l.Y = step * part.top - t.ContourOfsY + (own ? gClipState.OrgY : 0);
      t.SetImgFrameLyrs();
    } else if (own) {
      l.X = gClipState.OrgX;
      l.Y = gClipState.OrgY;
      t.SetImgFrameLyrs();
    }
    t.SelMask = 0;
    t.ModifiedMask |= 1u << slot;
    t.SaveMask |= 1u << slot;
    // Adding a layer forgets the undo record: the pasted layer goes into a fresh one.
    gUndo.Begin(OP_PASTE);
    gUndo.SaveLyr(&l, t.GetLyrPos(slot), UNDO_ADDED);
  }
  contourHold.reset();
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
  EndEditMode(ok);
  if (!ok) msg = MSG_CANT_PASTE_FILE;
  return ok ? 1 : 0;
}

// The picture as a new document under the first free untitled name. 1 done, 0 with msg.
int PasteDibAsDocument(std::vector<uint8_t>& bytes, const TBmpInfo& info, int& msg) {
  if (!PreparePasteAsDocument()) {
    msg = -1;
    return 0;
  }
  if (!BeginUndoableOp(OP_PASTE)) {
    msg = -1;
    return 0;
  }
  const std::string& scratch = gDoc->TmpFileE;
  const bool written = WriteClipBmpFile(bytes, info, {}, scratch);
  std::vector<uint8_t>().swap(bytes);
  const std::string file = written ? SaveClipPictureAsUntitled(scratch) : std::string();
  DeleteLyrFile(scratch);
  bool ok = !file.empty() && gDoc->OnOpenDocument(file);
  if (ok) {
    TLayers& t = *gLayers;
    TLayer& l = t.GetLyr(t.CurSlot);
    l.X = l.Y = 0;
    t.ModifiedMask |= 1u << t.CurSlot;
    DocumentServices().UpdateTitle();
  } else {
    ErrorWin(LoadStr(MSG_CANT_PASTE_FILE));
    msg = -1;
  }
  EndEditMode(ok);
  return ok ? 1 : 0;
}

}  // namespace

int PasteClipDib(bool own, int& msg) {
  msg = 0;
  if (!gLayers || !gDoc) return 0;
  std::vector<uint8_t> bytes;
  if (const int error = ReadClipPicture(bytes)) {
    msg = error;
    return 0;
  }
  TBmpInfo info;
  int error = 0;
  if (!CheckClipBmp(bytes, info, error)) {
    msg = error ? error : -1;
    return 0;
  }
  if (gLayers->IsLayout) return PasteDibIntoLayout(bytes, info, own, msg);
  return PasteDibAsDocument(bytes, info, msg);
}

int PasteFromClipboard() {
  if (!gLayers || !gDoc || !IsEngraveMode() || gLayers->IsTransform) return 0;
  if (gLayers->IsLayout && !DocFrameServices().SetLayoutView(true)) return 0;
  const std::string token = CurrentClipToken();
  int msg = 0, done = 0;
  if (IsOwnClipData(token)) {
    const TVecPath path = *gClipState.VecPath;
    if (gLayers->IsLayout) {
      done = PasteVectorPathIntoLayout(path, false, msg);
    } else {
      done = PreparePasteAsDocument() && PasteVectorPathAsDocument(path, gClipState.Color);
      if (!done) msg = -1;
    }
  } else {
    const bool own = !token.empty() && token == gClipState.Token;
    IClipboardServices& clip = ClipboardServices();
    if (clip.HasFormat(CLIP_MIME_EMF) || clip.HasFormat(CLIP_MIME_EMF_ALT))
      done = PasteClipMetafile(own, msg);
    else
      done = PasteClipDib(own, msg);
  }
  if (!done && msg >= 0) ErrorWinId(msg > 0 ? msg : MSG_CANT_PASTE, STR_CAPTION_ERROR);
  return done;
}
