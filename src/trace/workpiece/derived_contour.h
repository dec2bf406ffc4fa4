#pragma once
// Where a workpiece contour the program derives from the user's contour file (turned, resized)
// is kept. It goes beside that file as EPS, but never over the user's own file: not over the
// contour file itself, nor over a file of that name that this program did not write. Such a
// contour, or one that cannot be written beside the file, goes to the program's own contour
// file in the data folder instead.

#include <string>
#include <vector>

#include "common/math/geometry.h"

// The program's own contour file of the running configuration in the data folder.
std::string StoneContourWorkFile();

// Writes the contour as EPS beside the contour file, or to StoneContourWorkFile as above. True
// when written, the contour file then naming the file written; false leaves it as it was.
bool SaveDerivedContour(const std::vector<Txy>& contour, std::string& contourFile);
