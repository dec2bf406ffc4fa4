#pragma once
// Dots take their grey levels: after halftoning, every dot of the working picture gets the
// level of the same pixel of a grey picture (the source picture, or the enlarged combined
// picture), which the material's curve tables turn into an amplitude or power on the machine.

#include "raster/pictures/img_buf.h"
#include "raster/pictures/pixel_view.h"

// Every nonzero pixel of the picture becomes the source's pixel at the same place; zero pixels
// stay as they are. Shows "Building halftones. Press ESC to cancel." and the progress, and the
// ready prompt at the end. After each row whose index is a multiple of 256 Escape is polled when
// cancelOut is given (it is set to 0 at the start and to 1 by a press, which ends the work with
// 0). 0 also when the two pictures differ in size, nothing then being changed.
int MergeMaskedImage(const TPixelView& source, const TPixelView& picture, int* cancelOut);
int MergeMaskedImage(const TImgBuf& source, TImgBuf& picture, int* cancelOut);
