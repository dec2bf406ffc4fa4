#pragma once
// A raster layer's working dot picture: built from its source picture, mask and material
// whenever one of them changes, or dropped. The working picture is what the trace and the
// machine work from; a material that makes no dots leaves the layer without one, and the
// machine then works from the source picture.

// Flags of LoadLayerImage.
constexpr int LYR_IMAGE_REOPEN_MASK = 0x1;   // close the mask before the build, open it after
constexpr int LYR_IMAGE_KEEP_PREVIEW = 0x2;  // do not restart the stone preview
// The caller puts a new mask in after the build: the dots are made without reading through the
// mask the layer still has, which belongs to the picture before.
constexpr int LYR_IMAGE_MASK_REPLACED = 0x4;

// Builds (build true) or drops the working picture of the used raster layer in the slot (-1 the
// current layer; a repeat pass works on its base, whose passes then share the new picture).
// The trace calculation is stopped first; when it cannot be stopped nothing is done and the
// answer is 0. Otherwise the stone preview stops, the layer's frames are marked for a new
// trace, and the working picture is replaced under the trace set's lock: a copy of the source
// (for the combined method without IsHiResComb enlarged CombM times), thresholded by the
// green-noise screen tile and/or halftoned, its dots taking the grey levels of the source. The
// layer's preview is dropped and the 2D view redrawn; a successful build restarts the stone
// preview unless LYR_IMAGE_KEEP_PREVIEW or the layout view. cancelOut null: Escape is not
// polled; else it is set to 0 and becomes 1 when Escape stopped the build.
// 1 done (also when the material needs no working picture); 0 when the slot is not a used
// raster layer, a step failed or the user cancelled, the layer then having no working picture.
// With LYR_IMAGE_REOPEN_MASK the answer is that of opening the mask again after a build.
int LoadLayerImage(int slot, bool build, int* cancelOut, int flags);
