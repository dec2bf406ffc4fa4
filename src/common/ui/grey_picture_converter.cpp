#include "common/ui/grey_picture_converter.h"

#include <QImage>

#include "common/frame/ui_services.h"
#include "common/ui/grey_picture_read.h"
#include "common/ui/image_file_write.h"

namespace {

// The share of the conversion that reading takes; writing the BMP takes the rest.
constexpr int kGreyReadPercent = 90;

// Shows the conversion's progress and lets the window repaint meanwhile; the input that comes
// in waits until the conversion is over, and an Escape does not stop it.
void ShowGreyConversionProgress(int percent) {
  Ui().SetProgress(percent);
  Ui().PollEscape();
}

// Ends the progress shown, however the conversion ends.
struct TGreyProgressEnd {
  TGreyProgressEnd() = default;
  TGreyProgressEnd(const TGreyProgressEnd&) = delete;
  TGreyProgressEnd& operator=(const TGreyProgressEnd&) = delete;
  ~TGreyProgressEnd() { Ui().SetProgress(-1); }
};

}  // namespace

bool CQtGreyPictureConverter::ConvertToGreyBmp(
    const std::string& source, const std::string& target,
    const std::function<bool(const TDecodedPicture&)>& accept, int& errorId) {
  errorId = 0;
  TDecodedPicture decoded;
  const TGreyProgressEnd progressEnd;
  ShowGreyConversionProgress(0);
  const QImage grey = ReadGreyPicture(source, decoded.Reason, [](int percent) {
    ShowGreyConversionProgress(percent * kGreyReadPercent / 100);
  });
  decoded.Failed = grey.isNull();
  if (!decoded.Failed && grey.isGrayscale()) decoded.Flags |= PICTURE_GREY_SPACE;
  if (!accept(decoded)) return false;
  if (!WriteImageFile(grey, target, "bmp")) {
    errorId = MSG_CONVERTED_WRITE_FAILED;
    return false;
  }
  ShowGreyConversionProgress(100);
  return true;
}

void InstallGreyPictureConverter() {
  static CQtGreyPictureConverter converter;
  SetGreyPictureConverter(&converter);
}
