#include <unistd.h>

#include <string>

#include "common/files/file_info.h"
#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "document/vectors/kvx_file.h"
#include "document/layers/layer.h"
#include "document/layers/layer_file_names.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/repeat_pass.h"

namespace {

constexpr int MSG_CANT_SAVE = 272;

}  // namespace

int TLayer::SaveToFile(const std::string& path) {
  if (IsRepeat()) return 1;
  // A write-protected file stays as the user protected it.
  bool ok = !path.empty() && (!FileExists(path) || access(path.c_str(), W_OK) == 0);
  const bool withMask = IsRaster() && Mask.IsMapped();
  std::string maskName;
  if (ok && withMask) {
    MakeMaskFileName(maskName, path);
    // A target named as a mask would take its own mask's place.
    ok = !IsSameFile(maskName, path) &&
         (!FileExists(maskName) || access(maskName.c_str(), W_OK) == 0);
  }
  if (ok && IsRaster())
    ok = CopyLyrFile(ImgPath, path);
  else if (ok)
    ok = IsVector() && SaveVecPath(VecPath.get(), path) != 0;
  if (ok && withMask)
    ok = CopyLyrFile(Material.MtMode == MT_COMBINED ? CellMaskPath : MaskPath, maskName);

  const std::string oldSrc = SrcPath, oldName = Name, oldMaskSrc = MaskSrcPath;
  if (ok) {
    SrcPath = path;
    SetNameFromPath(path, Owner && Owner->IsLayout);
    CopyLyrToRepeatPasses(*this, REPEAT_COPY_POSITION);
    if (withMask) ok = OpenLyrMask(Slot, MASK_NO_ASK, maskName, nullptr, nullptr) != 0;
  }
  if (!ok) {
    // The layer stays in the document as it was: its source, name and, when the mask step
    // failed, its mask from where it came.
    if (SrcPath != oldSrc) {
      SrcPath = oldSrc;
      Name = oldName;
      CopyLyrToRepeatPasses(*this, REPEAT_COPY_POSITION);
      if (withMask && !Mask.IsMapped() && !oldMaskSrc.empty())
        OpenLyrMask(Slot, MASK_NO_ASK, oldMaskSrc, nullptr, nullptr);
    }
    ErrorWinStr(FormatPathText(MSG_CANT_SAVE, path), STR_CAPTION_ERROR);
    return 0;
  }
  return 1;
}
