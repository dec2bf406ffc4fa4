/*
 * Moves the gradient settings between the options, which hold lengths in millimetres, and the
 * texts of a dialog that may work in inches. Showing formats the stored values; storing parses,
 * converts and checks the range before a value reaches the options. The gap is a count of pixels,
 * and its length is worked out from the pixel size in force.
 */
#include "document/picture_dlgs/gradient_settings.h"

#include <cerrno>
#include <cstdlib>

#include "common/frame/message_boxes.h"
#include "common/frame/number_stepping.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/units/units.h"
#include "document/layers/layer_table.h"

namespace {

constexpr int GRAD_MSG_WRONG_VALUE = 838;  // "Wrong value, please correct"
constexpr int GRAD_STR_INCH = 191;
constexpr int GRAD_STR_MM = 813;
constexpr double GRAD_MM_PER_INCH = 25.4;

constexpr double GRAD_MIN_WIDTH_MM = 10, GRAD_MAX_WIDTH_MM = 1000;
constexpr double GRAD_MIN_HEIGHT_MM = 1, GRAD_MAX_HEIGHT_MM = 2000;
constexpr int GRAD_MAX_GAP = 50;
constexpr int GRAD_MIN_TONES = 2, GRAD_MAX_TONES = 256;

bool GradInches(const TOptions& o) { return o.IsInches != 0; }

std::string GradLengthText(const TOptions& o, double mm) {
  // Inches get one decimal and millimetres none: 254 mm is shown as "10.0" or as "254".
  return GradInches(o) ? FormatF("%.1lf", mm / GRAD_MM_PER_INCH) : FormatF("%.0lf", mm);
}

// A length typed in the dialog's unit, in mm within the range.
bool GradReadLength(const TOptions& o, const std::string& text, double min, double max,
                    double& mm) {
  const std::optional<double> v = ParseEditNumber(text, false);
  if (!v) return false;
  mm = GradInches(o) ? *v * GRAD_MM_PER_INCH : *v;
  // The limits apply after conversion. In inches "1" is 25.4 mm and passes the width minimum of 10
  // mm, while "0.3" is 7.62 mm and fails. The output is written even on refusal, so callers use it
  // only when the result is true.
  return mm >= min && mm <= max;
}

// A whole number at the start of the text, as "%d" reads it.
bool GradReadInt(const std::string& text, int min, int max, int& value) {
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(start, &end, 10);
  // No digits, an overflow and a value outside the range are all refused; text after the digits is
  // ignored, so "12x" gives 12. The range check also makes the cast to int lossless.
  if (end == start || errno == ERANGE || v < min || v > max) return false;
  value = static_cast<int>(v);
  return true;
}

// The size of one pixel of the gradient: the scan step in the relief mode, else the current
// layer's raster step.
double GradPixelSizeMm() {
  if (IsSurfMode()) return XOptions.ScanOpt.SurfStepS;
  // Without a layer table the size is 0, so the gap's length is shown as zero.
  if (!gLayers) return 0;
  return static_cast<double>(gLayers->GetLyr(gLayers->CurSlot).Material.CpStep) / FINE_PER_MM;
}

int GradRefuse(int editId) {
  ErrorWinId(GRAD_MSG_WRONG_VALUE, STR_CAPTION_ERROR);
  return editId;
}

}  // namespace

TGradientTexts ShowGradientSettings(const TOptions& o) {
  return {GradLengthText(o, o.GradWidthMm), GradLengthText(o, o.GradHeightMm),
          FormatF("%d", o.GradGapPix), FormatF("%d", o.GradNTones)};
}

std::string GradientGapLength(const std::string& text) {
  int gap = 0;
  if (!GradReadInt(text, 0, GRAD_MAX_GAP, gap)) return {};
  // For instance, a gap of 10 pixels of 0.1 mm is 1.0 mm.
  const double mm = gap * GradPixelSizeMm();
  if (GradInches(XOptions))
    return FormatF("%.3lf %s", mm / GRAD_MM_PER_INCH, LoadStr(GRAD_STR_INCH).c_str());
  return FormatF("%.1lf %s", mm, LoadStr(GRAD_STR_MM).c_str());
}

void ResetGradientSettings(TOptions& o) {
  // The reset values come from a default-built options object, made once on the first call. Only
  // the gradient's fields are copied, so the other options keep their values.
  static const TOptions defaults;
  o.GradWidthMm = defaults.GradWidthMm;
  o.GradHeightMm = defaults.GradHeightMm;
  o.GradGapPix = defaults.GradGapPix;
  o.GradNTones = defaults.GradNTones;
  o.GradBlackSide = defaults.GradBlackSide;
  o.IsGradBorder = defaults.IsGradBorder;
}

int StoreGradientSettings(TOptions& o, const TGradientTexts& typed, int blackSideIndex,
                          bool borderLine) {
  o.GradBlackSide = blackSideIndex != 0 ? 1 : 0;
  o.IsGradBorder = borderLine ? 1 : 0;
  double mm = 0;
  // One variable serves both lengths, and it is copied to the options only after its check, so a
  // refused text leaves the stored value as it was.
  if (!GradReadLength(o, typed.Width, GRAD_MIN_WIDTH_MM, GRAD_MAX_WIDTH_MM, mm))
    return GradRefuse(GRAD_WIDTH_EDIT);
  o.GradWidthMm = mm;
  if (!GradReadLength(o, typed.Height, GRAD_MIN_HEIGHT_MM, GRAD_MAX_HEIGHT_MM, mm))
    return GradRefuse(GRAD_HEIGHT_EDIT);
  o.GradHeightMm = mm;
  int n = 0;
  // A gap of 0 is allowed, but there must be at least two halftones.
  if (!GradReadInt(typed.Gap, 0, GRAD_MAX_GAP, n)) return GradRefuse(GRAD_GAP_EDIT);
  o.GradGapPix = n;
  if (!GradReadInt(typed.Tones, GRAD_MIN_TONES, GRAD_MAX_TONES, n))
    return GradRefuse(GRAD_TONES_EDIT);
  o.GradNTones = n;
  return 0;
}
