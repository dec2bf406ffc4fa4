#pragma once
// What the option pages share apart from their windows: a page's texts and choices by control
// number, the arrow parameters of its numeric fields, the marks of the settings that differ from
// the controller's, and the rules that turn a typed text into a stored value. Numbers are read in
// the C locale (field_parse.h); a text that is no number or lies outside its range gives nothing.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

constexpr double MM_PER_INCH = 25.4;

// The arrows and wheel of one numeric field (CLstEdit::SetParams).
struct TPageEdit {
  int Control = 0;
  double Min = 0, Max = 0, Step = 1, CtrlStep = 1;
  std::string Format;
  bool Callback = false;  // stepping reads the field at once, and the range does not clamp it
};

// A control painted in the marking colour while any of the bits is set in its page's word.
struct TPageMark {
  int Control = 0;
  int32_t Bits = 0;
};

// The texts of a page's edit controls and its choices (check states 0/1, combo selections).
struct TPageState {
  std::map<int, std::string> Texts;
  std::map<int, int> Choices;
  // "" or 0 for a control the state does not hold.
  std::string Text(int control) const;
  int Choice(int control) const;
};

// The first field a page refused, with the message that says so; Control 0 when none was.
// A field whose arrows go further than it accepts carries the range it takes, in the units
// shown (RangeMin < RangeMax); the others take their arrows' range.
struct TPageRefusal {
  int Control = 0;
  int Message = 0;
  double RangeMin = 0, RangeMax = 0;
  explicit operator bool() const { return Control != 0; }
};

constexpr int MSG_WRONG_VALUE = 838;
// String ids of the unit labels.
enum : int {
  STR_UNIT_MM = 813,
  STR_UNIT_INCH = 191,
  STR_UNIT_MM_PER_MIN = 200,
  STR_UNIT_INCH_PER_MIN = 201,
  STR_UNIT_MM_PER_S = 620
};
// The widest offset of a sensor from the tool, in micrometres.
constexpr int PAGE_OFFSET_LIMIT = 1000000;

// The value through a printf format of one number.
std::string FormatPageValue(const char* format, double value);
// The text as a number times the factor, to the nearest integer (halves away from zero), within
// min..max.
std::optional<int> ParseNearest(const std::string& text, double factor, int min, int max);
// The text as a number with its fraction dropped, within min..max.
std::optional<int> ParseCut(const std::string& text, int min, int max);
// A whole number within min..max.
std::optional<int> ParseWholeIn(const std::string& text, int min, int max);
// A number within min..max, as typed.
std::optional<double> ParseRealIn(const std::string& text, double min, double max);
