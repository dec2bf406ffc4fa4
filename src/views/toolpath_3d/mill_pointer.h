#pragma once
// What the mouse reads and picks in the milling pane: the coordinates under the cursor in a
// preset view for the status bar, and the move nearest to a Shift + right click in the top view.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class IPathSource;
class TViewCamera;

// The toolpath's extent in micrometres.
struct TMillExtent {
  std::array<int32_t, 3> Min{};
  std::array<int32_t, 3> Max{};
};

// The read-out of the pane point (x, y) in the preset the camera shows: the top view gives
// "X%.3lf : Y%.3lf" on the plane Z = 0, the views along X "Y : Z" and those along Y "X : Z" on
// the plane through the scene's centre, in millimetres or, with inches, in inches with four
// decimals. Empty in no preset view and when either value lies outside the extent. In the top
// view, where surfaceZ (x, y in millimetres) gives the shown scan grid's height there in
// millimetres, " : Z%.3lf" (" : Z%.4lf" in inches) follows.
using TSurfaceZAt = std::function<std::optional<double>(double xMm, double yMm)>;
std::string MillCursorText(const TViewCamera& cam, double x, double y, const TMillExtent& extent,
                           bool inches, const TSurfaceZAt& surfaceZ = {});

// The move of the list whose segment (its start to the next command's start) lies nearest in X
// and Y to the point (micrometres); the first on a tie, -1 without moves.
int NearestMoveCmd(IPathSource& src, double xMkm, double yMkm);

// The command a Shift + right click at the pane point picks: in the top view only, the move
// nearest to the point on the plane Z = 0; -1 otherwise or without data.
int PickMillCmd(const TViewCamera& cam, double x, double y, IPathSource& src);
