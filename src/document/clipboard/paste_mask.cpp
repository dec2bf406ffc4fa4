/*
 * Turns the clipboard's picture into a BMP file that serves as a layer mask or a workpiece shape.
 * Both pastes try the program's own BMP form first and then a grey picture from another program.
 * They carry one message number through their steps: 0 goes on, a positive one is shown, and -1
 * ends quietly. A mask is checked against its layer before the old mask is closed, so a picture
 * that does not fit leaves that one in place.
 */
#include "document/clipboard/paste_mask.h"

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "common/files/path_names.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ready_prompt.h"
#include "common/frame/ui_services.h"
#include "common/frame/state_queries.h"
#include "common/pictures/bmp_layer_check.h"
#include "common/texts/string_table.h"
#include "document/clipboard/clip_bmp.h"
#include "document/clipboard/clip_state.h"
#include "document/clipboard/clipboard_services.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/psd/workpiece_from_image.h"

namespace {

constexpr int MSG_MASK_NO_PICTURE = 842, MSG_MASK_NOT_8BIT = 806, MSG_SIZES_DIFFER = 168,
              MSG_CANT_CREATE_MASK = 439, MSG_CANT_OPEN_FILE = 268;
constexpr int TEXT_PASTING_SHAPE = 735;
constexpr int CAPTION_IMAGE_ERROR = 810;

// The mask file beside the layer's source: its folder and name with "_mask", ".bmp".
std::string MaskFileFor(const std::string& source) {
  std::string stem = RemoveFileExt(source);
  const std::string suffix = "_mask";
  // The length test comes first because the unsigned subtraction would wrap for a stem shorter
  // than the suffix. A source photo.png gives photo_mask.bmp.
  if (stem.size() < suffix.size() || stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) != 0)
    stem += suffix;
  return stem + ".bmp";
}

// The picture as the layer's mask: checked, cut or compared to the layer's size, written beside
// the source and opened. 0 done, or the message id.
int TakeMask(TLayer& base, const std::vector<uint8_t>& bytes) {
  TBmpInfo info;
  int error = 0;
  if (!ParseBmpFile(bytes.data(), bytes.size(), info, error)) return error;
  TRect part;
  // A layout layer with offsets of zero or more can be a part of a larger picture, so the mask is
  // cut at the same place; otherwise the sizes must match.
  const bool cut = gLayers->IsLayout && base.SrcOfsX >= 0 && base.SrcOfsY >= 0;
  if (cut) {
    if (!CheckBmp8ForLayer(info, std::nullopt, error)) return error;
    // Offsets 100 and 50 with a 300 by 200 layer give the part 100, 50 to 400, 250, so the picture
    // must be at least 400 wide and 250 high.
    part = TRect{base.SrcOfsX, base.SrcOfsY, base.SrcOfsX + base.Img.Width,
                 base.SrcOfsY + base.Img.Height};
    if (part.right > info.Width || part.bottom > std::abs(info.Height)) return MSG_SIZES_DIFFER;
  } else if (!CheckBmp8ForLayer(info, TPictureSize{base.Img.Width, base.Img.Height}, error)) {
    return error;
  }
  // The same source gives the same mask file name, so a mapped old mask is closed before its file
  // may be overwritten.
  if (base.Mask.IsMapped()) OpenLyrMask(base.Slot, MASK_CLOSE | MASK_NO_ASK, {}, nullptr, nullptr);
  const std::string path = MaskFileFor(base.SrcPath);
  if (!WriteClipBmpFile(bytes, info, part, path)) return MSG_CANT_CREATE_MASK;
  int message = 0;
  bool cancelled = false;
  if (!OpenLyrMask(base.Slot, MASK_NO_ASK, path, &message, &cancelled)) return cancelled ? -1 : message;
  base.MaskState.MaskMode = 0;
  base.MaskSrcPath = path;
  // Drawing and listeners are told here only when the mask goes from off to on.
  if (!base.MaskState.IsMaskOn) {
    base.MaskState.IsMaskOn = 1;
    gLayers->SetDrawKey(base.Slot, true, -1);
    gLayers->InvalidateLyrFrames(&base);
    OnLyrMaskChanged(base.Slot);
  }
  return 0;
}

}  // namespace

int PasteImageMask(int slot) {
  if (!gLayers || !IsEngraveMode() || gLayers->IsTransform) return 0;
  if (slot >= MAX_N_LAYERS) return 0;
  TLayer& l = gLayers->GetLyr(slot < 0 ? gLayers->CurSlot : slot);
  if (!l.IsUsed() || !l.IsRaster() || !l.Img.IsMapped() || !ClipboardOffersPicture()) return 0;
  std::vector<uint8_t> bytes;
  IClipboardServices& clip = ClipboardServices();
  int message = 0;
  // Message stays 0 when either form delivers bytes, a grey picture included.
  if (!clip.Get(CLIP_MIME_BMP, bytes)) {
    const TClipPicture kind = clip.GetPicture(bytes);
    if (kind == CLIP_PICTURE_OTHER) message = MSG_MASK_NOT_8BIT;
    if (kind == CLIP_PICTURE_NONE) message = MSG_MASK_NO_PICTURE;
  }
  // The checks above looked at the chosen layer, while size, offsets and file name come from its
  // base.
  if (!message) message = TakeMask(gLayers->GetLyr(GetBaseLyr(l.Slot)), bytes);
  if (message) {
    if (message > 0) ErrorWinId(message, CAPTION_IMAGE_ERROR);
    return 0;
  }
  if (gLayers->IsLayout && !IsMillMode()) MarkLayoutChanged();
  return 1;
}

int PasteWorkpieceShape(const std::string& path) {
  Ui().SetStatusText(LoadStr(TEXT_PASTING_SHAPE));
  std::vector<uint8_t> bytes;
  int message = 0;
  IClipboardServices& clip = ClipboardServices();
  if (!clip.Get(CLIP_MIME_BMP, bytes)) {
    const TClipPicture kind = clip.GetPicture(bytes);
    if (kind == CLIP_PICTURE_OTHER) message = MSG_MASK_NOT_8BIT;
    if (kind == CLIP_PICTURE_NONE) message = MSG_MASK_NO_PICTURE;
  }
  TBmpInfo info;
  // A picture the user declined to take upside down has nothing to show.
  if (!message && !CheckClipBmp(bytes, info, message) && !message) message = -1;
  if (!message && !WriteClipBmpFile(bytes, info, {}, path)) {
    // A failed write may leave part of a file, which must not be taken for a shape.
    unlink(path.c_str());
    message = MSG_CANT_OPEN_FILE;
  }
  if (message > 0) ErrorWinId(message, CAPTION_IMAGE_ERROR);
  // No step returns early once the status text is set, so the ready prompt comes back after
  // failures too.
  ShowReadyPrompt();
  return message ? 0 : 1;
}

int OnPasteWorkpieceShape() {
  if (!gDoc || !gLayers) return 0;
  // The conversion comes first, and a refusal ends the paste before the workpiece is touched.
  if (!gLayers->IsLayout && !gLayers->MakeLayout({})) return 0;
  if (!SetWorkpieceFromImage({})) return 0;
  if (!IsMillMode()) MarkLayoutChanged();
  return 1;
}
