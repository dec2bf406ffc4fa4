#pragma once
// The view's two progress labels follow the computations they show: the raster trace's (place
// 0) while it builds, the stone preview's (place 1) while it runs; each is made when its
// computation starts and goes, repainted, when it ends.

class CKweltView;

void UpdateProgressLabels(CKweltView& view);
