/*
 * Keeps the installed converter in one global pointer and falls back to one that refuses every
 * picture, so callers get a usable reference either way. The check of a decoded picture is
 * independent of that pointer and has the signature of the accept callback.
 */
#include "common/pictures/grey_conversion.h"

#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"

namespace {

constexpr int MSG_CANT_OPEN = 834;
constexpr int MSG_NOT_GREY = 808;

// Answers until the shell installs its converter (docs/stand-ins.md, "Without a window").
class TNullGreyPictureConverter final : public IGreyPictureConverter {
 public:
  // Refuses without calling accept or touching either path.
  bool ConvertToGreyBmp(const std::string&, const std::string&,
                        const std::function<bool(const TDecodedPicture&)>&, int& errorId) override {
    errorId = MSG_NO_PICTURE_CONVERSION;
    return false;
  }
};

IGreyPictureConverter* gConverter = nullptr;

}  // namespace

bool CheckGrayscaleImage(const TDecodedPicture& picture) {
  // Comes before the colour test, so an unreadable picture is reported as such and not as one that
  // is not grey.
  if (picture.Failed) {
    std::string text = LoadStr(MSG_CANT_OPEN);
    if (!picture.Reason.empty()) text += ";\n(" + picture.Reason + ")";
    ErrorWinStr(text, STR_CAPTION_ERROR);
    return false;
  }
  if (!(picture.Flags & PICTURE_GREY_SPACE)) {
    ErrorWinId(MSG_NOT_GREY, STR_CAPTION_ERROR);
    return false;
  }
  return true;
}

IGreyPictureConverter& GreyPictureConverter() {
  static TNullGreyPictureConverter none;
  return gConverter ? *gConverter : none;
}

// Only the pointer is kept and nothing here deletes it, so the converter must outlive its use or
// be replaced first.
void SetGreyPictureConverter(IGreyPictureConverter* converter) { gConverter = converter; }
