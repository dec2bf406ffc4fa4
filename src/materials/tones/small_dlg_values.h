#pragma once
// The values of the Materials panel's two small dialogs apart from their windows: the amp-dot
// options (initial brightness level and grey halftone limit, machine-wide options) and the
// raster element size of a material's halftone settings. A value is read as the dialogs read
// it: the number at the start of the text ("150abc" is 150), which must lie in range; any
// other text shows "Wrong value, please correct" and the dialog stays with the value unchanged.

#include <string>

constexpr int AMP_DOT_MIN = 1;
constexpr int AMP_DOT_MAX = 255;
constexpr int AMP_DOT_RESET_BRIGHTNESS = 150;
constexpr int AMP_DOT_RESET_LIMIT = 48;

constexpr int RASTER_ELEMENT_MIN = 70;
constexpr int RASTER_ELEMENT_MAX = 400;
constexpr int RASTER_ELEMENT_RESET = 140;

// Amp-dot dialog controls: the brightness and the limit edits.
constexpr int AMP_DOT_BRIGHTNESS_EDIT = 1405;
constexpr int AMP_DOT_LIMIT_EDIT = 1407;

struct TAmpDotValues {
  int Brightness = 0;
  int Limit = 0;
};

// A value of 1..255 into value; otherwise the error message and false.
bool ReadByteValue(const std::string& text, int& value);
// OK of the amp-dot dialog: the limit is read first, then the brightness; each value read is
// stored. 0 when both were read, else the edit that was refused (AMP_DOT_LIMIT_EDIT or
// AMP_DOT_BRIGHTNESS_EDIT), which gets the focus.
int ReadAmpDotValues(const std::string& limitText, const std::string& brightnessText,
                     TAmpDotValues& values);
// Reset of the amp-dot dialog: asks "Reset settings to defaults?" (No the default); on Yes the
// values become 150 and 48 and true is returned.
bool ResetAmpDotValues(TAmpDotValues& values);

// A size of 70..400 into size; otherwise the error message and false.
bool ReadRasterElementSize(const std::string& text, int& size);
// "(70..400)".
std::string RasterElementRangeText();
