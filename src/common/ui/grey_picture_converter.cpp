#include "common/ui/grey_picture_converter.h"

#include <QImage>

#include "common/ui/grey_picture_read.h"
#include "common/ui/image_file_write.h"

bool CQtGreyPictureConverter::ConvertToGreyBmp(
    const std::string& source, const std::string& target,
    const std::function<bool(const TDecodedPicture&)>& accept, int& errorId) {
  errorId = 0;
  TDecodedPicture decoded;
  const QImage grey = ReadGreyPicture(source, decoded.Reason);
  decoded.Failed = grey.isNull();
  if (!decoded.Failed && grey.isGrayscale()) decoded.Flags |= PICTURE_GREY_SPACE;
  if (!accept(decoded)) return false;
  if (!WriteImageFile(grey, target, "bmp")) {
    errorId = MSG_CONVERTED_WRITE_FAILED;
    return false;
  }
  return true;
}

void InstallGreyPictureConverter() {
  static CQtGreyPictureConverter converter;
  SetGreyPictureConverter(&converter);
}
