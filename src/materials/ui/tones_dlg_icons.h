#pragma once
// The pictures of the Materials panel's light buttons, drawn at run time: rows engraved one
// way, the standard and the interlaced amplitude raster, and a curve with its nodes.

#include <QImage>

// The picture of the number (TONES_ICON_*), 16 × 16 pixels; null for any other number.
QImage TonesIcon(int iconId);
