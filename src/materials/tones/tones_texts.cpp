/*
 * Makes the texts and button faces of the panel from a material, the display options and the
 * string table, without changing any of them. The resolution number and the resolution text share
 * TonesResolutionValue, so the copied and the shown value agree. The faces repeat the choices of
 * the menus in short form, and the ramp length comes from the running work when there is one.
 */
#include "materials/tones/tones_texts.h"

#include <algorithm>
#include <cstdio>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "link/worker/work_queries.h"
#include "raster/material/material.h"
#include "raster/material/ramp_services.h"
#include "trace/frame_set.h"

namespace {

constexpr int kTonesTitleFormat = 853;      // "Material: %s"
constexpr int kTonesNewName = 855;          // "new"
constexpr int kTonesPixPerCm = 105;         // "%.2lf pix/cm"
constexpr int kTonesDpi = 194;              // "%.1lf dpi"
constexpr int kTonesHq = 313;               // "HQ"
constexpr int kTonesRasterLetter = 431;     // "R"
constexpr int kTonesAccel = 160;            // "Accel"
constexpr int kTonesMm = 813;               // "mm"
constexpr int kTonesInchMark = 193;         // "\""

// The format with its one "%s" replaced, whatever the lengths.
std::string TonesFormatName(const std::string& format, const std::string& name) {
  // The name is inserted as plain text, so a "%" in it does no harm; a format without "%s" comes
  // back unchanged and the name is left out.
  const size_t at = format.find("%s");
  if (at == std::string::npos) return format;
  return format.substr(0, at) + name + format.substr(at + 2);
}

// The format must hold one conversion for a double, also when it comes from the string table.
// Longer results are cut to 63 characters.
std::string TonesFormatNumber(const char* format, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

// The dot distance the resolution counts, mm, at least 0.001.
double TonesResolutionStepMm(const TMaterial& m) {
  double s = m.CpStep;
  // In the combined method the distance is that of a whole element: CpStep 160 with CombM 4 gives
  // 640, or 0.04 mm, shown as 250.00 pix/cm. With IsHiResComb set the step itself counts. A CombM
  // below 1 leaves the step as it is.
  if (m.MtMode == MT_COMBINED && !XOptions.IsHiResComb) s *= std::max(1, m.CombM);
  // The lower limit keeps the division in TonesResolutionValue from meeting zero.
  return std::max(0.001, s / 16000.0);
}

double TonesResolutionValue(const TMaterial& m) {
  // Millimetres per inch or per centimetre over the dot distance: 0.05 mm gives 508 dpi or 200
  // pix/cm.
  return (XOptions.IsStepDpi ? 25.4 : 10.0) / TonesResolutionStepMm(m);
}

}  // namespace

std::string TonesTitleText(const TMaterial& m, bool modified, int materialIndex) {
  const std::string name = m.IsNewMaterial() ? LoadStr(kTonesNewName) : m.NameStr();
  std::string text = TonesFormatName(LoadStr(kTonesTitleFormat), name);
  if (modified) text += '*';
  // Index -2 adds its own mark after the one for edits, so a title can end in "*~".
  if (materialIndex == -2) text += '~';
  return text;
}

std::string ResolutionNumber(const TMaterial& m) {
  return TonesFormatNumber(XOptions.IsStepDpi ? "%.1lf" : "%.2lf", TonesResolutionValue(m));
}

std::string ResolutionText(const TMaterial& m) {
  const std::string format = LoadStr(XOptions.IsStepDpi ? kTonesDpi : kTonesPixPerCm);
  return TonesFormatNumber(format.c_str(), TonesResolutionValue(m));
}

TTonesButtonFace PassesFace(const TMaterial& m) {
  // A count of 2 to 4 hides the direction, in the same order of precedence as the check mark of
  // the passes menu.
  switch (m.NPasses) {
    case 2:
      return {0, LoadStr(kTonesHq)};
    case 3:
      return {0, "x3"};
    case 4:
      return {0, "x4"};
    default:
      return m.IsUnidir ? TTonesButtonFace{TONES_ICON_UNIDIR, ""} : TTonesButtonFace{0, "x1"};
  }
}

TTonesButtonFace RasterFace(const TMaterial& m) {
  if (m.MtMode == MT_AMPLITUDE) {
    switch (m.AmpRaster) {
      case 0:
        return {TONES_ICON_AMP_STANDARD, ""};
      case 1:
        return {TONES_ICON_AMP_INTERLACE, ""};
      case 2:
        return {0, "A"};
      default:
        return {0, "?"};
    }
  }
  std::string text = LoadStr(kTonesRasterLetter);
  // Numbered from 1 like the menu, so preset 3 in the dot method shows "R4". A user preset and the
  // combined method show the letter alone.
  if (m.MtMode == MT_DOT && m.Halftone.Preset != HT_PRESET_USER)
    text += std::to_string(m.Halftone.Preset + 1);
  return {0, text};
}

std::string ElementSizeText(const TMaterial& m) {
  const THtScreen& h = m.Halftone;
  // Empty unless the dot method uses a green-noise screen with preset 3 or 4, the case in which
  // the tile size is shown.
  if (m.MtMode != MT_DOT || !h.IsGreenNoise || (h.Preset != 3 && h.Preset != 4)) return {};
  return "M" + std::to_string(h.MaskSize);
}

std::string RampLengthText(int rampMkm, bool inches) {
  char buf[128];
  // The length comes in micrometres: 12700 is shown as 0.50 in inches and as 12.7 in mm.
  if (inches)
    std::snprintf(buf, sizeof buf, "%s %.2lf%s", LoadStr(kTonesAccel).c_str(), rampMkm / 1000.0 / 25.4,
                  LoadStr(kTonesInchMark).c_str());
  else
    std::snprintf(buf, sizeof buf, "%s %.1lf%s", LoadStr(kTonesAccel).c_str(), rampMkm / 1000.0,
                  LoadStr(kTonesMm).c_str());
  return buf;
}

int TonesRampMkm(const TMaterial& m) {
  // While work runs, the ramp of its frame set counts; a feed edited meanwhile does not enter this
  // value. Otherwise the length is calculated from the material's feed.
  if (IsWorkRunning(true)) return gFrameSet.RampMkm;
  return CalcRampLen(m.V, 0);
}
