/*
 * Runs one halftone from start to finish over a picture changed in place. The method's settings
 * are copied from the material, the grey levels are remapped first where the amp-dot mode asks for
 * it, and then either the Riemersma walk or error diffusion makes the dots with a freshly seeded
 * generator. Progress is reset and the ready prompt shown whatever the result.
 */
#include "raster/halftone/make_halftone.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "common/options/options_record.h"
#include "common/math/rand15.h"
#include "common/frame/ready_prompt.h"
#include "common/frame/ui_services.h"
#include "raster/halftone/error_diffusion.h"
#include "raster/halftone/page_warmer.h"
#include "raster/halftone/riemersma.h"

namespace {

constexpr int kAmpDotRaster = 2;

// Amp-dot mixed mode: the grey levels are spread over the dot levels before the halftone.
void AmpDotPrePass(const TPixelView& picture, int limit, int c0) {
  // Levels are worked out once for all 256 greys, leaving one look-up a pixel.
  std::array<uint8_t, 256> level;
  for (int a = 0; a < 256; ++a) level[a] = static_cast<uint8_t>(AmpDotLevel(a, limit, c0));
  std::vector<uint8_t> row(picture.Width);
  for (int y = 0; y < picture.Height; ++y) {
    picture.ReadRow(y, row.data());
    for (uint8_t& p : row) p = level[p];
    picture.WriteRow(y, row.data());
  }
}

}  // namespace

// With limit 100 and c0 56, level 1 gives 56, level 51 gives 56 + 200 x 50 / 100 = 156, and level
// 100 gives 254.
int AmpDotLevel(int a, int limit, int c0) {
  if (a == 0) return 0;
  // Also guards the division below: past this line limit is at least 1.
  if (a > limit) return 255;
  return std::clamp(c0 + (256 - c0) * (a - 1) / limit, 0, 255);
}

int MakeHalftone(const TMaterial& material, const TPixelView& picture, int* cancelOut) {
  if (cancelOut) *cancelOut = 0;
  // Lives until the return, where its destructor joins the thread.
  const TPageWarmer warmer(picture);
  THtScreen ht = material.Halftone;
  bool ready = true;
  // A failed Init only skips Run, leaving the result 0.
  if (ht.Method == HT_RIEMERSMA) ready = gRiemersma.Init(ht, picture, cancelOut);
  Ui().SetStatusText("Making bitmap image, please wait or press ESC to cancel.");
  TRand15 rng(1);

  if (material.MtMode == MT_AMPLITUDE && material.AmpRaster == kAmpDotRaster)
    AmpDotPrePass(picture, XOptions.AmpDotCxLim, XOptions.AmpDotCxC0);
  // A method the engine does not know (a damaged record) falls back to the default preset.
  if (static_cast<uint32_t>(ht.Method) > HT_RIEMERSMA) ht.Init(HT_PRESET_NEW_RECORD);

  int result = 0;
  if (ht.Method == HT_RIEMERSMA) {
    if (ready) result = gRiemersma.Run(rng);
  } else {
    TDiffusion d;
    d.Method = ht.Method;
    d.IsSerpentine = ht.IsSerpentine != 0;
    d.IsRandomK = ht.IsRandomK != 0;
    d.IsBoundK = ht.IsBoundK != 0;
    d.KRadius = ht.KRadius;
    d.Remap = material.MtMode == MT_COMBINED;
    d.RemapHi = d.Remap ? material.CombC : 255;
    result = DiffuseErrors(picture, d, rng, cancelOut);
  }
  Ui().SetProgress(0);
  ShowReadyPrompt();
  return result;
}

int MakeHalftone(const TMaterial& material, TImgBuf& picture, int* cancelOut) {
  return MakeHalftone(material, PixelViewOf(picture), cancelOut);
}
