#pragma once
// The workpiece parameters as the parameters dialog edits them: a copy of the workpiece and of
// its outline, changed by choosing a kind or a contour file, by typing a size (a contour keeps
// its proportion) or by a reset; the workpiece itself changes only when the dialog's OK hands
// the copy back (stone_shape_command.h).

#include <cstdint>
#include <string>
#include <vector>

#include "common/math/geometry.h"
#include "document/doc/stone_info.h"

struct TStoneParamsEdit {
  TStoneInfo Info;
  std::vector<Txy> Contour;  // micrometres
  // The size when Contour was last built: the base of the proportion and of the rescale on OK.
  int32_t Width0 = 0, Height0 = 0;
};

// A copy of the workpiece and its outline.
TStoneParamsEdit StartStoneParamsEdit(const TStoneInfo& stone, const std::vector<Txy>& contour);

// Builds the outline for the copy's kind, file and size; one that cannot be built makes the
// copy the default 400 x 600 mm rectangle. The size becomes the base, and the zero point the
// kind's own with no offsets.
void RebuildStoneParams(TStoneParamsEdit& e);

// The file dialog for a contour file (727, "eps" by default); true with the chosen path.
bool BrowseContourFile(std::string& fileName);

// The kind chosen in the list. The contour kind asks for its file first: cancelled, the old
// kind stays. Any other kind drops the file name. False when the kind stayed as it was.
bool SelectStoneKind(TStoneParamsEdit& e, int32_t kind);
// "Contour...": a chosen file makes the copy a contour of that file. False when cancelled.
bool ChooseStoneContourFile(TStoneParamsEdit& e);
// "Reset": the default rectangle, built.
void ResetStoneParams(TStoneParamsEdit& e);

// The size as shown: millimetres "%.1lf", inches "%.3lf".
std::string FormatStoneSize(int32_t fine, bool inches);
// Reads a size typed in the display unit ("%lg"); true with the nearest 1/16000 mm when it lies
// within 10..2500 mm, or 0.5..120 in with inches.
bool ParseStoneSize(const std::string& text, bool inches, int32_t& fine);
// Sets the width (or the height) to the size. A contour with keepProportion gives the other
// side the proportion of the base; a rectangle or an ellipse is built again at the new size
// (a contour is rescaled only by FinishStoneParams).
void ApplyStoneSize(TStoneParamsEdit& e, bool width, int32_t fine, bool keepProportion);

// What OK does before the copy is handed back: a contour whose width changed is rescaled by
// the ratio of the widths and written as EPS beside its file or in the data folder, never over
// the user's own file, the copy then naming the file written (435 when it cannot be written;
// the contour is rescaled all the same). Every layer's frames are then to be worked out again
// and the vector layers' previews drawn anew.
void FinishStoneParams(TStoneParamsEdit& e);
