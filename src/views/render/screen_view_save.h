#pragma once
// "Save screen view...": the current layer as the 2D view shows it with the simulated
// engraving on stone, at the view's zoom, saved as an 8-bit grey BMP file the user chooses. The
// picture is drawn whole into memory first and written to a new file beside the chosen one,
// which takes the chosen name only once every byte is on the disk: a picture that cannot be
// drawn or written never costs the user the file that had the name.

#include <string>

// In the engraving mode, for a current layer with its picture: message 605 while the view
// does not show a finished stone preview, 606 while the stone grain strength ExtVRange is
// below 2; otherwise the save dialog, the picture (its palette and resolution those of the
// layer's source picture) and "File "%s" saved successfully" in the status bar. The path
// written; empty when nothing was (an error shown when drawing or writing failed).
std::string SaveScreenView();
