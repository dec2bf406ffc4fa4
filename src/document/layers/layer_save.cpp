#include <unistd.h>

#include <cerrno>
#include <string>

#include "common/files/file_info.h"
#include "common/frame/message_boxes.h"
#include "common/frame/write_failure.h"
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
  // The file that failed and the system's reason, told with the message; none when the target
  // was refused before any write.
  std::string failed = path;
  int err = 0;
  const auto failure = [&](const std::string& name) {
    failed = name;
    err = errno;
    return false;
  };
  // A write-protected file stays as the user protected it.
  bool ok = !path.empty() && (!FileExists(path) || access(path.c_str(), W_OK) == 0 ||
                              failure(path));
  const bool withMask = IsRaster() && Mask.IsMapped();
  std::string maskName;
  if (ok && withMask) {
    MakeMaskFileName(maskName, path);
    // A target named as a mask would take its own mask's place.
    ok = !IsSameFile(maskName, path) &&
         (!FileExists(maskName) || access(maskName.c_str(), W_OK) == 0 || failure(maskName));
  }
  if (ok && IsRaster())
    ok = CopyLyrFile(ImgPath, path) || failure(path);
  else if (ok)
    ok = IsVector() && (SaveVecPath(VecPath.get(), path) != 0 || failure(path));
  if (ok && withMask)
    ok = CopyLyrFile(Material.MtMode == MT_COMBINED ? CellMaskPath : MaskPath, maskName) ||
         failure(maskName);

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
    std::string text = FormatPathText(MSG_CANT_SAVE, path);
    if (err) text += "\n\n" + WriteFailureText(failed, err);
    ErrorWinStr(text, STR_CAPTION_ERROR);
    return 0;
  }
  return 1;
}
