#pragma once
// Lengths in the 2D view and in the current layer's picture. The view shows the picture at the
// zoom percentage ZoomNormal of the options (100 without a main frame); a combined-method
// picture is shown at its magnification (UsesCombLayer of the layer's material). The caller
// passes the current layer's material. Negative lengths convert like positive ones.

#include "common/math/rect.h"

struct TMaterial;

// viewLen × 100 × magnification / zoom, rounded half away from zero when asked, else truncated.
int ScreenToImgRnd(int viewLen, bool round, const TMaterial& curMat);
int ScreenToImg(int viewLen, const TMaterial& curMat);
// zoom × imgLen / (magnification × 100), truncated.
int ImgToScreen(int imgLen, const TMaterial& curMat);
// Each of the four fields by ImgToScreen.
void ImgRectToScreen(TRect& r, const TMaterial& curMat);
