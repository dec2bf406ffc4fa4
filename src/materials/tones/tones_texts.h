#pragma once
// The texts the Materials panel shows for the layer's material: its title, the resolution of
// the step, and the captions of the passes, raster, element-size and step buttons.

#include <string>

struct TMaterial;

// "Material: <name>", "new" standing for "New_Material" in any case; "*" after it while the
// material has unsaved edits, "~" when it is the layer's own (index -2). The name is read
// within its 100-byte field, whole even when it fills it.
std::string TonesTitleText(const TMaterial& m, bool modified, int materialIndex);

// The resolution of the step: the number alone ("%.2lf" per cm or "%.1lf" dpi with IsStepDpi)
// and with its unit ("%.2lf pix/cm", "%.1lf dpi"). A combined material counts its element
// (the step times CombM) unless IsHiResComb keeps the picture unenlarged.
std::string ResolutionNumber(const TMaterial& m);
std::string ResolutionText(const TMaterial& m);

// A light button's face: a picture (its number) or a text.
struct TTonesButtonFace {
  int IconId = 0;  // 0: the text
  std::string Text;
  bool operator==(const TTonesButtonFace&) const = default;
};

// Pictures of the panel's light buttons.
enum : int {
  TONES_ICON_UNIDIR = 245,
  TONES_ICON_AMP_INTERLACE = 262,
  TONES_ICON_EDIT_CURVE = 287,
  TONES_ICON_AMP_STANDARD = 956,
};

// NPasses 2 "HQ", 3 "x3", 4 "x4"; otherwise the one-direction picture with IsUnidir, else "x1".
TTonesButtonFace PassesFace(const TMaterial& m);
// Amplitude: the standard or interlace picture for AmpRaster 0 or 1, "A" for 2, else "?";
// other methods "R" with the preset number 1..6 in dot mode (none for user settings), else "R".
TTonesButtonFace RasterFace(const TMaterial& m);
// The element-size button "M<size>": shown only in dot mode with the green-noise screen of
// preset 3 or 4; empty when hidden.
std::string ElementSizeText(const TMaterial& m);

// The acceleration text of laser heads: "Accel 12.5mm" ("%.1lf" mm), in inches "Accel 0.49"".
std::string RampLengthText(int rampMkm, bool inches);
// The ramp of the material's feed now: the one stored with the trace while work runs (or the
// resume dialog is open), else the one its feed needs.
int TonesRampMkm(const TMaterial& m);
