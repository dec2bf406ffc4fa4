#pragma once
// A vector layer's path cut to an outline: to a selection rectangle, placed by the rectangle's
// corner, or to the workpiece contour, placed by the layer's position on the workpiece. The
// results are those of clip_path.h; the clipped path stays in the layer's path coordinates.

#include "common/math/rect.h"
#include "document/vectors/vector_path.h"

class TLayer;
class TPathBuf;

// The layer's path against the outline of a selection (1/16000 mm), the outline's origin at the
// selection's top-left corner: 0 no used vector layer with a path; 3 the path's box lies within
// the outline's bounds; 2 it misses them, or overlaps them by less than 1000 micrometres both
// ways; with the test-only flag 1 without a path; otherwise the clipping, its figures ordered
// with the ordering flag. With the inverted flag the outline is the outside: a box within the
// bounds gives 2, a box outside them or overlapping them too little 3. The outline's offset is
// set for the layer.
int ClipVecPathSel(const TLayer& layer, const TRect& selRect, TVecPath& out, TPathBuf& outline);

// The layer's path against the workpiece contour, the outline's origin at the workpiece's: 0 no
// used vector layer with a path; 2 the path's box misses the bounds or overlaps them by less than
// 1000 micrometres both ways; otherwise the clipping (1, or 2 when nothing lies inside).
int ClipVecPath(const TLayer& layer, TVecPath& out, TPathBuf& outline);
