#pragma once
// The colours of vector materials: the eleven predefined ones, the lookup of a colour among
// them, and the "Material color" dialog's work apart from its window. A colour is 0xAARRGGBB of
// which only the low 24 bits count; 0 is no colour.

#include <cstdint>
#include <string>

// Rows of the predefined list: 0 "not defined", 1..11 the colours.
constexpr int MT_COLOR_ROWS = 12;

// The ARGB colour of the predefined number; 0xFF000000 for any number outside 1..11.
uint32_t GetMaterialColor(int number);
// The first number 1..11 whose colour has the same red, green and blue, else 0.
int FindMaterialColor(uint32_t color);
// The list text of the row ("not defined", "red", ...), from the string table.
std::string MaterialColorName(int row);

// What the dialog writes, by UpdateControls bit.
constexpr int MTCOL_RGB = 1;     // the red, green and blue edits and the check box
constexpr int MTCOL_SWATCH = 2;  // the swatch and the list row
constexpr int MTCOL_CODE = 4;    // the code edit
constexpr int MTCOL_ALL = MTCOL_RGB | MTCOL_SWATCH | MTCOL_CODE;

class TMtColor {
 public:
  // active: the colour is not 0; the colour is kept as it is.
  explicit TMtColor(uint32_t color);

  bool Active() const { return IsActive; }
  uint32_t Color() const { return Value; }
  // The list row shown, -1 before the list was first written.
  int Row() const { return ShownRow; }

  // The red (0), green (1) or blue (2) edit's text: "%d" of the byte, empty when inactive.
  std::string PartText(int part) const;
  // "#RRGGBB" in capitals, empty when inactive.
  std::string CodeText() const;
  // The swatch's fill, opaque.
  uint32_t SwatchColor() const { return 0xFF000000u | (Value & 0xFFFFFFu); }
  // The list row follows the colour; true when it is another row than the one shown.
  bool FollowRow();

  // "Color active" clicked.
  void ToggleActive() { IsActive = !IsActive; }
  // The red, green and blue edits' texts after one of them changed: taken as the colour's
  // bytes when all three are numbers of 0..255; true then.
  bool TakeParts(const std::string& red, const std::string& green, const std::string& blue);
  // The text an edit of a part shows once it is left: its number again, or the stored byte
  // when it is no number of 0..255.
  std::string LeavePart(int part, const std::string& text) const;
  // The code edit left: blanks around it and leading '#' dropped, a hexadecimal number
  // 1..0xFFFFFF becomes red, green and blue; true when taken.
  bool TakeCode(const std::string& text);
  // A row of the list chosen: row 0 cannot be chosen (false: the list goes back to the row
  // shown); another row becomes the row shown and its colour the active colour.
  bool ChooseRow(int row);
  // What OK gives the caller: the colour, or 0 when it is not active.
  uint32_t Result() const { return IsActive ? Value : 0; }

 private:
  uint32_t Value;
  bool IsActive;
  int ShownRow = -1;
};
