#pragma once
// The resolution menu of the Materials panel: the unit the resolution is shown in, and its
// number copied for other programs.

#include <string>

#include "materials/tones/tones_menu.h"

enum : int {
  TONES_RES_PIX_CM = 770,  // "pix/cm"
  TONES_RES_DPI = 757,     // "dpi"
  TONES_RES_COPY = 780,    // "Copy value"
};

// The three items, the unit in force checked.
TTonesMenu ResolutionMenu();
// The choice: a unit becomes the options' IsStepDpi; "Copy value" gives in copyText the number
// as shown with its first '.' made a ',' (the panel puts it on the clipboard). Any choice but
// the unit in force shows the step again; false when nothing changed.
bool OnResolutionChoice(int id, std::string& copyText);
