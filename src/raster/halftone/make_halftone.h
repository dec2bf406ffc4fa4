#pragma once
// A layer's working picture (an 8-bit grey copy of its source) turned into dots in place by
// the halftone method its material names: error diffusion with one of seven kernels, or
// Riemersma dithering. Every pixel ends 0 (no dot) or 255 (dot).

#include "raster/pictures/img_buf.h"
#include "raster/material/material.h"
#include "raster/pictures/pixel_view.h"

// The grey level the amp-dot pre-pass gives a pixel of level a: 0 stays 0; levels up to the
// limit are spread from c0 to the top, c0 + (256 - c0) * (a - 1) / limit within 0..255; levels
// above the limit become 255.
int AmpDotLevel(int a, int limit, int c0);

// Halftones the picture with the material's settings, showing "Making bitmap image, please
// wait or press ESC to cancel." and the progress, and the ready prompt at the end. The random
// generator starts from 1 every run, so equal pictures and settings give equal dots. An
// amplitude material in amp-dot mode first has every pixel mapped by AmpDotLevel with the
// options' limit and initial level. cancelOut null: Escape is not polled; else it is set to 0
// and becomes 1 when Escape ended the run. 1 done, 0 cancelled or failed (the picture then
// half done).
int MakeHalftone(const TMaterial& material, const TPixelView& picture, int* cancelOut);
int MakeHalftone(const TMaterial& material, TImgBuf& picture, int* cancelOut);
