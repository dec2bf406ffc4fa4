#pragma once
// The Layers panel's visibility icons, drawn for this program: an open eye for a visible raster
// layer, an open eye with a pen stroke for a visible vector layer, a closed eye for a hidden
// layer. Each is a square picture of the given side.

#include <QImage>

QImage MakeLyrVisibleIcon(int size, bool vector);
QImage MakeLyrHiddenIcon(int size);
