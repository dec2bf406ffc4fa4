#pragma once
// A crop's step for a vector layer: the clipping's answer for its path (PATH_CLIP_*,
// document/seams/path_clip_services.h) applied as one layer of an undoable edit (the caller has
// begun the undo record and keeps the layer's undo information).

class TLayer;
struct TVecPath;

// CUT: the layer takes the clipped path and moves by the offset of its bounds from the old
// path's origin, so that what is kept stays where it was; NOTHING: the path is emptied; WHOLE:
// the path stays, and with undoCopy it is still kept for undo, as if it had changed. The old
// path is kept for undo before anything changes. 1 done; 0 for no path, another answer, or a
// path that could not be kept.
int CropVecLayer(TLayer& layer, int clip, TVecPath& clipped, bool undoCopy);
