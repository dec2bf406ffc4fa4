#include "views/selection/selection_rules.h"

bool NormalizeRect(TRect&) { return false; }

bool IsRectEmpty(const TRect& r) { return r.left == r.right || r.top == r.bottom; }

int ClipRectToBounds(TRect&, int, int, bool) { return 0; }

int ClipSelRect(TRect&, int, bool, bool) { return 0; }

void ApplyProportionLock(TRect&, double, bool, bool) {}

int IsSelRectTooSmall(const TRect&, int) { return 0; }

int ShrinkRectToContent(TRect&, const TImgBuf&) { return 0; }

TRect ScaleRectRounded(const TRect& r, int, int) { return r; }
