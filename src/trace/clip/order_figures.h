#pragma once
// The figures of a clipped path put in the order of a short travel between them.

#include "document/vectors/vector_path.h"

// The first figure stays first; each next one is the figure whose first or last point lies
// nearest to the end of the one before, run backwards when its last point was the nearer.
// 1 when the path was rebuilt so, 0 for fewer than 2 points.
int OrderPathFigures(TVecPath& path);
