#pragma once
// The main frame's screen buffers: an 8-bit picture of the screen's size for the layer as the
// 2D view shows it, and one more for the tone overlay, each with its 1064-byte header; what
// was rendered last, so that painting renders again only when the zoom, the client size or the
// scroll position changed or a render was asked for; the screen grey ramp. One record,
// gScreenBufs, used on the user-interface thread only.

#include <cstdint>
#include <vector>

#include "common/math/rect.h"
#include "views/render/bitmap_info8.h"

// One 8-bit buffer of the screen's size and its header. A render fills it like a device-
// independent bitmap of its own size: ImgHeight rows of ImgStride bytes (ImgWidth rounded up
// to 4), the bottom row first, and (when asked) the header's width and height.
struct TScreenBuffer {
  std::vector<uint8_t> Header;  // BITMAP_INFO8_SIZE bytes once allocated
  std::vector<uint8_t> Pixels;
  int32_t Width = 0;   // HORZRES rounded up to 4
  int32_t Height = 0;  // VERTRES
  // The picture of the last render.
  int32_t ImgWidth = 0, ImgHeight = 0, ImgStride = 0;
  bool IsAllocated() const { return !Pixels.empty(); }
};

// The relief grid's mask bytes as the relief mode renders through them, rows stored bottom row
// first as the relief keeps them; empty until a relief is open.
struct TReliefMaskView {
  const uint8_t* Bytes = nullptr;
  int32_t Width = 0, Height = 0, Stride = 0;
  // The mask row of picture row y, counted from the top (0 <= y < Height).
  const uint8_t* RowFromTop(int32_t y) const {
    return Bytes + static_cast<size_t>(Height - 1 - y) * static_cast<size_t>(Stride);
  }
};

struct TScreenBuffers {
  TScreenBuffer Main;
  TScreenBuffer Overlay;
  TGrayRamp Ramp{};
  bool HasRamp = false;
  // What was rendered last.
  int32_t LastZoom = 0;
  TRect LastClient;
  int32_t LastScrollX = 0, LastScrollY = 0;
  // Forces the next render.
  bool IsRenderRequest = false;
  // The picture origin (picture pixels) of the last render of the main buffer, and the zoom it
  // sampled the picture at.
  int32_t OriginX = 0, OriginY = 0;
  int32_t OriginZoom = 0;
  // The frame's switch that aligns the scroll position to 3 at 75 %.
  bool IsAlign75 = true;
  TReliefMaskView ReliefMask;
};

extern TScreenBuffers gScreenBufs;

// Builds the ramp (on) or frees it (off).
void InitGrayRamp(bool on);
// Frees the chosen buffer and header; with alloc, allocates them for the screen size (the main
// buffer also forgets the last zoom and the render request).
void AllocScreenBuffer(bool alloc, bool overlay, int screenWidth, int screenHeight);
// The main header takes the relief palette in relief mode, else the ramp, when the current
// layer has a mapped picture.
void UpdateScreenPalette();
// Back to the start values (tests, a new main frame).
void ResetScreenBuffers();
