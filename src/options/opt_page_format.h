#pragma once
// What every option page shares without its window: which of the settings-difference words
// belongs to which page, and how a page shows a length or a speed in the display unit.

#include <string>

// The settings-difference words by page; a set bit marks a setting that differs from the
// controller's.
enum : int {
  OPTDIF_MAIN = 0,
  OPTDIF_VELOCITY = 1,
  OPTDIF_ZCTL = 2,
  OPTDIF_MOTOR = 3,
  OPTDIF_MILL = 4,
  OPTDIF_IMPACT = 5,
  OPTDIF_LASER = 6,
  OPTDIF_SCAN3D = 7,
  OPTDIF_INVERTER = 8,
  OPTDIF_NONE = -1  // a page no difference opens
};

// The pages' format of a length or a speed: one decimal in inches, none in millimetres.
const char* PageLengthFormat(bool inches);
// A length in millimetres (or a speed in mm/min) as the page shows it: / 25.4 in inches.
std::string FormatPageLength(int value, bool inches);
// A number with a printf format of one conversion (a 'd' format takes the value as an int).
std::string FormatNumber(const char* format, double value);
