#pragma once
// The green-noise screen: a square tile of threshold values repeated over a grey picture,
// which keeps a pixel where it is at least as bright as the tile value under it and clears it
// elsewhere. The tile comes from the program's built-in picture (resource 977) or from an
// 8-bit BMP the user names in the options; it is loaded once, scaled to the size the halftone
// settings ask for, and kept between builds until the source or the size changes.

#include <cstdint>
#include <string>
#include <vector>

#include "raster/pictures/img_buf.h"
#include "raster/pictures/pixel_view.h"

// The built-in tile's resource number.
constexpr int SCREEN_TILE_RESOURCE = 977;

struct TScreenTile {
  int32_t Source = 0;  // SCREEN_TILE_RESOURCE for the built-in tile; 0 none or a file
  std::string Name;    // the tile file's path; empty for the built-in tile
  int32_t Size = 0;    // side of the prepared tile; 0 when none is prepared
  int32_t BitmapWidth = 0;
  std::vector<uint8_t> Bitmap;  // the loaded tile picture: the whole BMP file
  std::vector<uint8_t> Tile;    // Size x Size threshold values, the top line first

  // Drops the prepared tile; with forgetSource also the loaded picture and where it came from.
  void Clear(bool forgetSource);
  void Release() { Clear(true); }
};

// Makes the tile ready for a side of maskSize (70..400, or -1 for the picture's own width),
// from the file of StrGNoiseExtMask when the option IsGNoiseExtMask is on, else from the
// built-in picture; a loaded picture and a ready tile are reused. A picture that is not square
// shows "GreenNoise mask should be square" (caption "Warning"); that and every other failure
// (a file missing or not an uncompressed 8-bit BMP, another size) leave the tile cleared and
// give false.
bool PrepareScreenTile(TScreenTile& tile, int maskSize);

// Thresholds the picture in place: a pixel below the tile value at (x mod Size, y mod Size),
// y counting stored rows, becomes 0. Shows "Making bitmap image, please wait or press ESC to
// cancel." and the progress, and the ready prompt at the end. After each row whose index is a
// multiple of 256 Escape is polled when cancelOut is given (a press sets it to 1 and ends the
// work with 0). 0 also when no tile is prepared.
int ApplyScreenTile(const TScreenTile& tile, const TPixelView& picture, int* cancelOut);
int ApplyScreenTile(const TScreenTile& tile, TImgBuf& picture, int* cancelOut);
