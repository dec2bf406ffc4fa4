#pragma once
// The image frame: the layers the layout view moves, scales and locks together - the current
// layer, the selected layers and every layer of their repeat-pass groups. Its rectangle lies on
// the grid of the vector edit step; each member keeps its offset from the frame's origin.
// TLayers::SetImgFrameLyrs builds it and TLayers::SetTransformMode enters or leaves
// "Transform images".

#include <cstdint>

#include "common/math/rect.h"

class TLayer;

// The layer's rectangle on the workpiece (1/16000 mm): a vector layer's drawing size, a raster
// layer's picture (the working picture while it is mapped) times its step; any other layer is
// a point at its position.
TRect GetLyrRect(const TLayer& layer);
// The layer's width and height on the workpiece (1/16000 mm) as the frame shows them, a
// pending scaling of "Transform images" included for a member: a vector layer's drawing, a
// raster layer's picture (the working picture while it is mapped) in whole cells of its step.
void GetLyrSize(const TLayer& layer, int32_t& width, int32_t& height);
// Adds the repeat-pass groups of the members to the frame, puts a layer that is not a pass
// first and sets the member mask. 0 when a group did not fit into 30 members (the rest of that
// group stays out), else 1.
int AddAdjLyrsToImgFrame();
// Reorders slots in place: from the front, each repeat pass changes places with the first later
// entry that is not one, until there is none.
void OrderAttachedLayers(int32_t* list, int count);
// Each member goes to the frame origin plus its offset.
void PlaceImgFrameLyrs();
// Moves the image frame's origin to (x, y), kept inside the work field (-40000000 to 40000000
// less the frame's size, 1/16000 mm) and on the grid of the vector edit step; the members
// follow at their offsets.
void PlaceImgFrame(int32_t x, int32_t y);
// Moves and sizes the image frame: width (with widthLeads) or height gives the new size and the
// other side follows the pictures' proportion, both sides at least 1 mm and at most 40000000,
// in whole steps of the vector edit grid; the result becomes the pending scaling of
// "Transform images" (TransformScale). With both sizes 0, or a frame without area, it only
// moves. The origin is kept inside the work field for the scaled size and on the grid.
void PlaceImgFrame(int32_t x, int32_t y, int32_t width, int32_t height, bool widthLeads);
// Stores the layer's frame position, mask state and, for a vector layer, its listing view,
// camera (while the 3D view is shown beside the 2D view) and colour in its undo slot entry.
void SaveLyrUndoInfo(TLayer& layer);
