#pragma once
// The detail mask of a relief taken from a picture of the grid's size: its black pixels mark
// the cells that are interpolated rather than scanned.

#include <cstdint>

class TImgBuf;
class TRelief;

// The detail bit cleared everywhere, then set on every cell that is not outside and whose
// pixel is 0, the picture's rows taken from the top or the bottom as its file stores them. False, changing nothing, when the
// picture's size is not the grid's or no relief is open; else NDetail is the cells marked.
bool ApplyDetailMaskPicture(TRelief& relief, const TImgBuf& picture);
