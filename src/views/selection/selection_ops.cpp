#include "views/selection/selection_ops.h"

void SetSelectionRect(const TRect&, int, bool) {}

void ClearSelectionRect(bool) {}

bool DropSelection(bool, bool) { return true; }

void CommitSelection() {}

TRect GetLayerSelRect(const TLayer&, int) { return {}; }

void SelectAll() {}

void ShrinkBlackBackground() {}

void SetLayoutEditMode(bool) {}

int RescaleSelection(int, int, int, int, int) { return 0; }
