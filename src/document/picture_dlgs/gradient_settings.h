#pragma once
// The settings of the halftone gradient test picture as its dialog edits them, apart from the
// window: the six values live in the options (and the state file keeps them between runs);
// width and height are shown in the length unit in force, the gap also as a length.

#include <string>

class TOptions;

// The dialog's edits, by their numbers.
enum : int {
  GRAD_WIDTH_EDIT = 1544,
  GRAD_HEIGHT_EDIT = 1545,
  GRAD_GAP_EDIT = 1546,
  GRAD_TONES_EDIT = 1548,
};

// What the dialog shows of the options: width and height in its unit, gap and halftones.
struct TGradientTexts {
  std::string Width, Height, Gap, Tones;
};
TGradientTexts ShowGradientSettings(const TOptions& o);

// The gap typed (text) as a length at the current layer's pixel size (the scan step in the
// relief mode), with the unit name; empty when the text is not a gap of 0 to 50.
std::string GradientGapLength(const std::string& text);

// The reset values of the six settings.
void ResetGradientSettings(TOptions& o);

// OK: the black side (a nonzero list index is the right side) and the border line are stored
// first, then width, height, gap and halftones are checked in that order, each valid value
// stored at once. The first one refused shows "Wrong value, please correct" and gives the
// number of its edit; 0 when all four were stored.
int StoreGradientSettings(TOptions& o, const TGradientTexts& typed, int blackSideIndex,
                          bool borderLine);
