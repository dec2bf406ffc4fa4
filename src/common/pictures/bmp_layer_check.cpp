/*
 * Runs a fixed chain of checks over a BMP's header fields and palette, stopping at the first that
 * fails and passing its message id out through errorId. The question about row order is asked
 * here, between the format checks and the palette and size checks, so a picture the user accepts
 * can still be refused afterwards.
 */
#include "common/pictures/bmp_layer_check.h"

#include <cstdlib>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"

namespace {

constexpr int kNot8BitMsg = 806;
constexpr int kCompressedMsg = 807;
constexpr int kTooWideMsg = 357;
constexpr int kTopDownQuestion = 982;
constexpr int kNotGreyMsg = 808;
constexpr int kSizeDiffersMsg = 168;
constexpr int kMaxWidth = 30000;
constexpr int kGreyLevels = 256;

bool IsGreyPalette(const TBmpInfo& bmp) {
  // Tested first so the loop below cannot index past a shorter palette.
  if (bmp.Palette.size() != kGreyLevels) return false;
  for (int i = 0; i < kGreyLevels; ++i) {
    const TBmpPaletteEntry& e = bmp.Palette[i];
    if (e.Red != i || e.Green != i || e.Blue != i) return false;
  }
  return true;
}

bool Fail(int& errorId, int id) {
  errorId = id;
  return false;
}

}  // namespace

bool CheckBmp8ForLayer(const TBmpInfo& bmp, std::optional<TPictureSize> layerSize, int& errorId) {
  errorId = 0;
  if (bmp.Planes != 1 || bmp.BitCount != 8) return Fail(errorId, kNot8BitMsg);
  if (bmp.Compression != 0) return Fail(errorId, kCompressedMsg);
  if (bmp.Width > kMaxWidth) return Fail(errorId, kTooWideMsg);
  // Any answer but Yes refuses, and the default button is the second one, No.
  if (bmp.Height < 0 &&
      YesNoDialogId(kTopDownQuestion, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return Fail(errorId, 0);
  if (!IsGreyPalette(bmp)) return Fail(errorId, kNotGreyMsg);
  if (layerSize) {
    // Widened before the absolute value is taken, so the lowest int cannot overflow; a top-down
    // height of -480 compares as 480.
    const long long height = std::llabs(static_cast<long long>(bmp.Height));
    if (bmp.Width != layerSize->Width || height != layerSize->Height)
      return Fail(errorId, kSizeDiffersMsg);
  }
  return true;
}
