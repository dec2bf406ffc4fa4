#pragma once
// A raster layer's picture made all black at its size, as one layer of an undoable edit (the
// caller has begun the undo record and keeps the layer's undo information): what a crop leaves
// of a layer it misses.

class TLayer;

// The picture becomes a black one of its width and height, at the resolution of the layer's
// step; the old picture goes to the slot's undo copy and the mask stays. 1 done; 0 for a layer
// that is not a used raster layer with a picture, a repeat pass, or a failure, with no working
// file left and the layer as it was.
int BlankLayerImage(TLayer& layer);
