#pragma once
// Sends the tool body to a scene painter: a band of quads between each two neighbouring rings,
// the disc under a flat tip and the loop around the shank's top.

#include "views/gl/axes_geometry.h"

class IScenePainter;
struct TToolBody;

void PaintToolBody(IScenePainter& painter, const TToolBody& body, const TRgba& color,
                   double x, double y, double z);
