#include "raster/pictures/merge_masked_image.h"

#include <vector>

#include "common/frame/escape_key.h"
#include "common/frame/ready_prompt.h"
#include "common/frame/ui_services.h"

namespace {

constexpr int kPollRows = 256;

}  // namespace

int MergeMaskedImage(const TPixelView& source, const TPixelView& picture, int* cancelOut) {
  if (cancelOut) *cancelOut = 0;
  if (source.Width != picture.Width || source.Height != picture.Height) return 0;
  Ui().SetStatusText("Building halftones. Press ESC to cancel.");
  std::vector<uint8_t> dots(picture.Width), levels(picture.Width);
  int result = 1;
  for (int y = 0; y < picture.Height; ++y) {
    picture.ReadRow(y, dots.data());
    source.ReadRow(y, levels.data());
    const std::size_t start = picture.RowOffset(y);
    for (int x = 0; x < picture.Width; ++x)
      if (dots[x]) picture.Set(start + x, levels[x]);
    if (y % kPollRows == 0) {
      if (cancelOut && IsEscPressed()) {
        *cancelOut = 1;
        result = 0;
        break;
      }
      Ui().SetProgress(static_cast<int>(100LL * y / picture.Height));
    }
  }
  Ui().SetProgress(0);
  ShowReadyPrompt();
  return result;
}

int MergeMaskedImage(const TImgBuf& source, TImgBuf& picture, int* cancelOut) {
  return MergeMaskedImage(PixelViewOf(source), PixelViewOf(picture), cancelOut);
}
