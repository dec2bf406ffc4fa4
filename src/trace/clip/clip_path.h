#pragma once
// A vector path cut to an outline: only the parts of its lines and cubic Beziers that lie inside
// the outline stay, cut exactly where they cross its edges.

#include "document/seams/path_clip_services.h"
#include "document/vectors/vector_path.h"

class TPathBuf;

// A crossing on one segment with its sort key: the distance from the segment's start on a line,
// the curve parameter on a Bezier.
struct TPointF_D {
  float x = 0, y = 0, key = 0;
};

// -1 when q's key is above p's, else 1.
int CompareCrossingKey(const TPointF_D& p, const TPointF_D& q);

// Cuts path (in its own coordinates; the outline's offset places the outline among them) to the
// outline into out, which is emptied first: PATH_CLIP_NO_PATH for fewer than 2 points,
// PATH_CLIP_CUT, or PATH_CLIP_NOTHING when nothing lies inside (a single point is nothing).
int ClipVecPathByOutline(const TVecPath& path, TVecPath& out, const TPathBuf& outline);
