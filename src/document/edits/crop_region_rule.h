#pragma once
// Which way "Crop selection" cuts, decided by whom the work region belongs to.
//
// The 2D view draws the work region in the pixels of the layer it shows (the current layer's
// base) whether or not the document is a layout, so such a region crops that one layer and
// keeps its position, even in a layout. Only a region on the workpiece crops the chosen layers
// of a layout as one group, each moved by what was cut off its left and top.

enum class TCropRegionKind {
  None,    // nothing to crop: no region of the current layer, nor one on a layout's workpiece
  Layers,  // a region on the workpiece of a layout: the chosen layers, moved by the cut
  Layer,   // a region in the current layer's pixels: that layer alone, its position kept
};

TCropRegionKind GetCropRegionKind();
