#pragma once
// Samples an 8-bit picture into a screen buffer at a zoom: the pixel offset code taken off, the
// mask applied as the layer shows it, and each value turned into the screen byte by the rule of
// the buffer (as it is, the tone overlay, or the relief marks).

#include <cstdint>

class TImgBuf;
struct TReliefMaskView;

// A picture as the sampler reads it: rows of Stride bytes, the bottom row first.
struct TRenderPicture {
  const uint8_t* Pixels = nullptr;
  int32_t Width = 0, Height = 0, Stride = 0;
  bool IsOffsetCoded = false;
  // The mask read at the same row and column, or null: a pixel is capped at the mask value,
  // or with MaskHide becomes 0 under a nonzero mask value.
  const uint8_t* Mask = nullptr;
  int32_t MaskStride = 0;
  bool IsMaskOffsetCoded = false;
  bool MaskHide = false;
};

// The picture of a buffer with its mask when the owner shows it; no pixels when unmapped.
TRenderPicture RenderPictureOf(const TImgBuf& img);

// How a picture value becomes the screen byte.
enum : int { PIXEL_RULE_PLAIN = 0, PIXEL_RULE_OVERLAY = 1, PIXEL_RULE_RELIEF = 2 };
struct TPixelRule {
  int Kind = PIXEL_RULE_PLAIN;
  // Overlay: the tone groups (bit (value / 4) mod 32 of Tones0 below 128, of Tones1 from 128)
  // and the base a selected nonzero value is shown over (255 shows 255).
  uint32_t Tones0 = 0, Tones1 = 0;
  int Base = 24;
  // Relief: the grid's mask bytes by picture row (from the top) and column.
  const TReliefMaskView* Relief = nullptr;
  bool ShowAlphaMask = false;
};

// The screen byte of a picture value under the overlay rule.
uint8_t OverlayValue(uint8_t value, uint32_t tones0, uint32_t tones1, int base);

// Samples the picture from the origin (picture pixels, rows from the top) at the zoom into
// dst, width × height view pixels, rows of dstStride bytes with the bottom row first; view
// pixels past the picture's end stay 0. False when the origin is at or past the picture's
// width or height, or nothing is to be drawn.
bool SamplePicture(const TRenderPicture& pic, int originX, int originY, int zoom, int width,
                   int height, const TPixelRule& rule, uint8_t* dst, int dstStride);
