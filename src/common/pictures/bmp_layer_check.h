#pragma once
// Whether a BMP can become a layer picture: 8 bits per pixel in one plane, uncompressed, at
// most 30000 pixels wide, rows stored bottom-up (or the user accepts the other order), a grey
// palette, and, when asked, the size of the layer's picture.

#include <optional>

#include "common/pictures/bmp_info.h"

struct TPictureSize {
  int Width = 0;
  int Height = 0;
};

// The first failing check sets errorId and gives false:
//   806 not 8 bits in one plane, 807 compressed, 357 wider than 30000,
//   top-down rows: question 982 (No: errorId 0, nothing more to show),
//   808 a palette entry i that is not grey level i (all 256 must be there),
//   168 layerSize given and the picture's width or height differs from it.
// The caller gives the layer picture's size when the sizes must match (0 x 0 for a layer that
// has no raster picture) and shows the message of errorId.
bool CheckBmp8ForLayer(const TBmpInfo& bmp, std::optional<TPictureSize> layerSize, int& errorId);
