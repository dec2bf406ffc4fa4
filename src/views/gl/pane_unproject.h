#pragma once
// A point of a 3D pane taken back into the scene: the ray through the pane point under the
// camera's projection and model view meets a plane where one axis has a given value.

#include <array>
#include <optional>

class TViewCamera;

// The scene point (mm) on the plane where axis (0 X, 1 Y, 2 Z) equals value, under the pane
// point (x, y) in pixels from the top left; none when the view runs along the plane.
std::optional<std::array<double, 3>> PanePointOnPlane(const TViewCamera& cam, double x, double y,
                                                      int axis, double value);
