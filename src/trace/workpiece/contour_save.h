#pragma once
// Writing the workpiece contour to a DXF or EPS file. A file is never left half written: the text
// goes to a temporary file beside the target, which takes the target's name only when whole.
// Contours the program derives (a picture's outline, a turned or resized contour) land beside
// files the user chose, so whether an existing file of the target's name may go is the
// caller's choice.

#include <span>
#include <string>
#include <vector>

#include "common/math/geometry.h"
#include "trace/workpiece/contour_text.h"

// What may become of a file that already has the target's name.
enum class TContourOverwrite {
  Replace,  // the user chose or confirmed the name, or the file is the document's own contour
  OwnOnly,  // only a contour file this program wrote gives way; any other file is kept
};

enum class TContourSave {
  Failed,   // nothing to write, or the file could not be written; any old file is as it was
  Written,  // the file name names the file written
  Kept,     // a file of the name that is not one of the program's contours is left untouched
};

// Writes the text of the contour in the box to the path; false when it could not be written.
bool WriteStoneContour(const std::string& path, std::span<const Txy> contour, bool dxf,
                       const TContourBox& box);

// Writes the contour to the file name with its extension replaced by ".dxf" (dxf) or ".eps",
// in inches when the option IsInches is on. On Written the file name becomes the path written;
// otherwise it stays. A contour of no points writes nothing.
TContourSave SaveStoneContourFile(const std::vector<Txy>& contour, std::string& fileName, bool dxf,
                                  TContourOverwrite overwrite);

// Whether the file begins as the contour writer's files of that format begin.
bool IsOwnContourFile(const std::string& path, bool dxf);
