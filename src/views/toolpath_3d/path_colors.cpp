#include "views/toolpath_3d/path_colors.h"

#include "common/options/options_record.h"

TPathFade PathFadeFromOptions() {
  return {XOptions.MillFadeBase, XOptions.MillFadeDone, XOptions.MillFadeUpper,
          XOptions.IsMillFadeInv != 0};
}

TRgba PathColor(const TPathFade& fade, bool done, bool rapid, bool selected, bool hasSelection) {
  TRgba c = rapid ? (selected ? kSelRapidColor : kRapidColor)
                  : (selected ? kSelFeedColor : kFeedColor);
  double a = fade.Base / 100.0;
  // Inverted, the part still to mill is the faded one.
  if (done != fade.Inverted) a *= fade.Done / 100.0;
  else if (hasSelection && !selected) a *= 0.7;
  if (rapid) a *= fade.Upper / 100.0;
  c.A = static_cast<float>(a);
  return c;
}

TRgba DiveMarkColor(uint32_t kindBits) {
  return (kindBits & 0x40000000u) ? kDiveSingleColor
            : (kindBits & 0x80000000u) ? kDiveLineColor
                                       : kDiveLinkColor;
}
