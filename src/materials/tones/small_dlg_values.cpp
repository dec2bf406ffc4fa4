/*
 * Turns the text of small dialogs into checked numbers. The readers share one routine that parses,
 * tests the range and shows the error itself, so callers need no message of their own.
 */
#include "materials/tones/small_dlg_values.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"

namespace {

constexpr int STR_SMALL_DLG_WRONG_VALUE = 838;
constexpr int STR_SMALL_DLG_RESET = 260;

// The number at the start of the text within min..max; otherwise the error message.
bool SmallDlgReadInt(const std::string& text, int min, int max, int& value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtol leaves errno alone on success, so an older ERANGE would otherwise reject a good number.
  errno = 0;
  const long v = std::strtol(begin, &end, 10);
  // Text without a number leaves end at begin. Characters after the number are accepted, so
  // "12abc" reads as 12.
  if (end == begin || errno == ERANGE || v < min || v > max) {
    ErrorWinId(STR_SMALL_DLG_WRONG_VALUE, STR_CAPTION_ERROR);
    return false;
  }
  value = static_cast<int>(v);
  return true;
}

}  // namespace

bool ReadByteValue(const std::string& text, int& value) {
  return SmallDlgReadInt(text, AMP_DOT_MIN, AMP_DOT_MAX, value);
}

// Returns the id of the first field that failed, or 0. When the brightness fails, the limit has
// already been stored in values.
int ReadAmpDotValues(const std::string& limitText, const std::string& brightnessText,
                     TAmpDotValues& values) {
  if (!ReadByteValue(limitText, values.Limit)) return AMP_DOT_LIMIT_EDIT;
  if (!ReadByteValue(brightnessText, values.Brightness)) return AMP_DOT_BRIGHTNESS_EDIT;
  return 0;
}

// No is the default button, and values stays unchanged unless the answer is Yes.
bool ResetAmpDotValues(TAmpDotValues& values) {
  if (YesNoDialogId(STR_SMALL_DLG_RESET, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return false;
  values.Limit = AMP_DOT_RESET_LIMIT;
  values.Brightness = AMP_DOT_RESET_BRIGHTNESS;
  return true;
}

bool ReadRasterElementSize(const std::string& text, int& size) {
  return SmallDlgReadInt(text, RASTER_ELEMENT_MIN, RASTER_ELEMENT_MAX, size);
}

// Built from the same limits that ReadRasterElementSize checks, so the shown range matches the
// accepted one.
std::string RasterElementRangeText() {
  char text[32];
  std::snprintf(text, sizeof text, "(%d..%d)", RASTER_ELEMENT_MIN, RASTER_ELEMENT_MAX);
  return text;
}
