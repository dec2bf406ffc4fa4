#pragma once
// Making a chosen picture a BMP a layer can take.

#include <string>

// A ".bmp" path is left as it is (true). Any other picture is converted to an 8-bit grey BMP
// beside it, with the extension ".bmp"; when that file exists, question 683 asks whether to
// replace it (Yes), to choose another name in a save dialog (No; cancelling the dialog sets
// cancelled) or to stop (Cancel, false). A picture the converter cannot read or turn grey is
// refused with its message. On success the path names the BMP.
bool ConvertPictureToBmp(std::string& path, bool& cancelled);
