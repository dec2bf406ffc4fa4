#pragma once
// The picture of the splash and About window: a polished stone slab with a dotted engraving,
// drawn by the program itself, with room at its lower right for the text lines.

#include <QImage>

// Its size in pixels at the factor 1.
QSize SplashPictureSize();
// The picture, drawn afresh.
QImage MakeSplashPicture();
