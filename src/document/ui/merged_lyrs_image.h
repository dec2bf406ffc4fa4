#pragma once
// The layout view's cached bitmap of the merged layers: the combined buffer shown through the
// screen palette.

#include <QImage>

#include "document/previews/render_layers.h"
#include "document/previews/screen_palette.h"

// An indexed 8-bit image of the combined buffer with the palette; a null image when the
// buffers hold no result.
QImage MakeMergedLyrsImage(const TMergedLyrBufs& bufs, const TScreenPalette& palette);
