#pragma once
// The element menu of the combined method: the raster steps of the main frame whose element
// (step times magnification) suits the magnification, and the choice applied to the layer.

#include <string>
#include <vector>

#include "common/frame/main_frame.h"
#include "materials/tones/tones_menu.h"

// Item ids are this plus the entry's index in the raster step table.
constexpr int TONES_COMB_STEP_ID0 = 9000;

// For magnifications 2, 3 and 4, separated: each entry of that magnification whose element lies
// in 3120..6640 (2) or 3520..6160 (3 and 4), as FormatStepText, checked when its text is the
// current one.
TTonesMenu AppendCombStepItems(const std::vector<TRasterStep>& steps, const std::string& current);

// The click on the element button (combined method only): the menu, then the choice.
void OnCombStep(const TTonesMenuChooser& choose);

// A chosen entry that differs from the layer's material switches it to that element (SetCombMode),
// builds its picture again, applies the step and shows all values again.
void OnCombStepChoice(int id);
