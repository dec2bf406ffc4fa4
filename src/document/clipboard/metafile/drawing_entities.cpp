/*
 * Builds an ellipse from four quarter arcs, each a start, two handles and an end, so the end of
 * one quarter is stored again as the start of the next.
 */
#include "document/clipboard/metafile/drawing_entities.h"

#include <cmath>
#include <numbers>

std::array<std::array<double, 2>, 16> CircleToBeziers(double cx, double cy, double a, double b) {
  const double k = 4.0 / 3.0 * std::tan(std::numbers::pi / 8);
  return {{{cx, cy + b}, {cx + k * a, cy + b}, {cx + a, cy + k * b}, {cx + a, cy},
           {cx + a, cy}, {cx + a, cy - k * b}, {cx + k * a, cy - b}, {cx, cy - b},
           {cx, cy - b}, {cx - k * a, cy - b}, {cx - a, cy - k * b}, {cx - a, cy},
           {cx - a, cy}, {cx - a, cy + k * b}, {cx - k * a, cy + b}, {cx, cy + b}}};
}
