#pragma once
// Y on a cylinder: with the option IsCylMode a Y motor step turns the cylinder by
// 2π / YStepsRound, an arc of (CylDiam / 2) × that angle on its surface. A Y length is counted
// in such arcs, at most 255 of them; the cap keeps a coarse step from covering more than 255
// rotary steps.

// The main frame's options turn Y into a cylinder (with a step count and a diameter above 0).
bool IsCylinderY();
// min(lenMm / (angle × radius), 255): the arcs one unit of lenMm millimetres counts for.
double CylinderFactor(double lenMm);
// radius × CylinderFactor(lenMm) × angle: the surface millimetres of that unit.
double CylinderSurfaceMm(double lenMm);
