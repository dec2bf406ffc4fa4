#pragma once
// A crop's step for a vector layer whose path lies wholly inside or wholly outside what the
// crop keeps (vec_path_placement.h), as one layer of an undoable edit (the caller has begun the
// undo record and keeps the layer's undo information).

#include "document/edits/vec_path_placement.h"

class TLayer;

// Outside: the path is kept for undo and the layer's path emptied. Inside: the path stays;
// with undoCopy it is still kept for undo, as if it had changed. 1 done; 0 for no path, a path
// across the border, or a path that could not be kept.
int CropVecLayer(TLayer& layer, TPathPlacement where, bool undoCopy);
