/*
 * Picks a base colour by the kind of move and expresses fading through alpha alone. Plain moves
 * multiply the percentages of the view settings, while load colours use only the milled-part one.
 */
#include "views/toolpath_3d/path_colors.h"

#include "common/options/options_record.h"
#include "toolpath/spindle_load/spindle_load_colors.h"

TPathFade PathFadeFromOptions() {
  return {XOptions.MillFadeBase, XOptions.MillFadeDone, XOptions.MillFadeUpper,
          XOptions.IsMillFadeInv != 0};
}

// With percentages 30, 40 and 80, a milled rapid move gets 0.3 x 0.4 x 0.8 = 0.096. The 0.7 for
// unselected moves applies only where the milled-part fade does not.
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

// Bit 30 is tested first and wins when both are set.
TRgba DiveMarkColor(uint32_t kindBits) {
  return (kindBits & 0x40000000u) ? kDiveSingleColor
            : (kindBits & 0x80000000u) ? kDiveLineColor
                                       : kDiveLinkColor;
}

TRgba LoadPathColor(const TPathFade& fade, int load, int base, int full, bool done, bool rapid) {
  // Built on the first call and kept for later ones.
  static const TSpindleLoadColors kScale = MakeSpindleLoadColors(1.0);
  TRgba c = rapid ? kRapidColor : kFeedColor;
  if (load > 0 && !rapid) {
    const TLoadRgba& s = kScale[static_cast<size_t>(SpindleLoadStep(load, base, full))];
    c = {static_cast<float>(s.R), static_cast<float>(s.G), static_cast<float>(s.B),
         static_cast<float>(s.A)};
  }
  if (done != fade.Inverted) c.A = static_cast<float>(c.A * (fade.Done / 100.0));
  return c;
}
