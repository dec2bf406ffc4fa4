/*
 * Walks both pictures row by row, reading the dots and the grey levels into two row buffers,
 * coding the levels when the picture is offset-coded, and then storing them only where a dot
 * stands. Pixels without a dot keep their stored bytes, code included, so they need no recoding.
 */
#include "raster/pictures/merge_masked_image.h"

#include <vector>

#include "common/frame/escape_key.h"
#include "common/frame/ready_prompt.h"
#include "common/frame/ui_services.h"
#include "raster/pictures/pixel_runs.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kMergePollRows = 256;

// stored[i] becomes levels[i] where dots[i] is not 0. The choice is made without a branch: the
// dots of a halftone fall too irregularly for a branch on each to be foreseen.
void TakeLevelsAtDots(uint8_t* stored, const uint8_t* dots, const uint8_t* levels, std::size_t n) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i keep =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(dots + i)), zero);
    const __m128i level = _mm_loadu_si128(reinterpret_cast<const __m128i*>(levels + i));
    const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stored + i));
    // A keep byte is 255 where the dot is 0, which retains the old byte, and 0 elsewhere, which
    // lets the level through: dot 7, stored 90 and level 40 give 40.
    const __m128i r = _mm_or_si128(_mm_and_si128(keep, old), _mm_andnot_si128(keep, level));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(stored + i), r);
  }
#endif
  for (; i < n; ++i)
    if (dots[i]) stored[i] = levels[i];
}

}  // namespace

int MergeMaskedImage(const TPixelView& source, const TPixelView& picture, int* cancelOut) {
  if (cancelOut) *cancelOut = 0;
  // Source rows are read into a buffer sized by the picture's width, so differing sizes must stop
  // here.
  if (source.Width != picture.Width || source.Height != picture.Height) return 0;
  Ui().SetStatusText("Building halftones. Press ESC to cancel.");
  std::vector<uint8_t> dots(picture.Width), levels(picture.Width);
  int result = 1;
  for (int y = 0; y < picture.Height; ++y) {
    picture.ReadRow(y, dots.data());
    source.ReadRow(y, levels.data());
    const std::size_t start = picture.RowOffset(y);
    // The levels are coded as a whole row, as Set would code each.
    if (picture.OffsetCode)
      AddOffsetCode(levels.data(), levels.data(), start, levels.size(), picture.OffsetCode);
    TakeLevelsAtDots(picture.Pixels + start, dots.data(), levels.data(), dots.size());
    // Row y is already merged at this point: a press noticed at row 256 leaves rows 0 to 256
    // changed and the rest untouched.
    if (y % kMergePollRows == 0) {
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
