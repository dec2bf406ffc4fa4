#pragma once
// Writers of a transformed 8-bit picture into a working file: mirrored, upside down, turned by
// a quarter, resampled, cropped, or with everything outside a byte map blacked out. Each one
// empties or creates the file at the path, writes the picture header for the new size with the
// source as template (its palette and resolution), then the rows in stored order (bottom row
// first), each padded to its stride with zero bytes, and zero bytes up to a length that is a
// multiple of 4. Source pixels are read through the buffer's rules: its offset code is taken off,
// and its mask applies when it is switched on (callers that must read the bare picture switch
// the layer's mask off first).
//
// cancel: null for no Escape polling; otherwise it is cleared on entry and, every 256 rows
// (the first row included), Escape is polled (a press sets it and ends the writer) and the
// share of rows done is shown as progress, which goes back to 0 at the end. The crop polls
// where the top-down source row is a multiple of 256, the masked writer where the rows still
// to write are.
// A writer that fails (the file cannot be created or written, Escape) deletes the file and
// gives false (CropImageToFile: 0).

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/math/rect.h"

class TImgBuf;

// A read-only view of a byte map: rows of width bytes one after the other, top row first.
struct TByteMapView {
  const uint8_t* Cells = nullptr;
  int32_t Width = 0;
  int32_t Rows = 0;
  uint8_t At(int32_t column, int32_t row) const {
    return Cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(Width) +
                 static_cast<std::size_t>(column)];
  }
};

// The picture mirrored left to right.
bool WriteMirroredFile(const std::string& path, const TImgBuf& src, bool* cancel);
// The picture upside down; with mirrorRows also mirrored, which turns it by 180 degrees.
bool WriteFlippedFile(const std::string& path, const TImgBuf& src, bool mirrorRows, bool* cancel);
// The picture turned by 90 degrees as seen on the screen, counter-clockwise with ccw, else
// clockwise: W x H becomes H x W. Output pixel (column c, top-down row r) is source pixel
// (W - 1 - r, c) turning counter-clockwise and (r, H - 1 - c) turning clockwise.
bool WriteRotatedFile(const std::string& path, const TImgBuf& src, bool ccw, bool* cancel);
// The picture resampled to newWidth x newHeight with linear interpolation whose values are
// truncated, a source of one row or column repeating it.
bool WriteResampledFile(const std::string& path, const TImgBuf& src, int newWidth, int newHeight,
                        bool* cancel);
// The part rect (picture pixels, top-down rows, right and bottom exclusive) of the picture.
// 0: refused (an empty rectangle or one reaching outside the picture) or failed; 3: the
// rectangle is the whole picture, written only with whole (else the file is not touched);
// 1: written.
int CropImageToFile(const TRect& rect, const TImgBuf& src, const std::string& path, bool whole,
                    bool* cancel);
// The picture of the same size, every pixel set to 0 whose cell (mx + column, my + top-down
// row) lies outside the map or holds 0; the others keep their value.
bool WriteWorkpieceMaskedFile(const std::string& path, const TImgBuf& src, const TByteMapView& map,
                              int64_t mx, int64_t my, bool* cancel);
