#include "views/render/screen_palette.h"

TGrayRamp MakeGrayRamp() { return {}; }

TColorTable MakeOverlayColorTable(bool) { return {}; }

TColorTable MakeGrayColorTable() { return {}; }

void FillReliefScreenPalette(uint8_t*) {}

uint8_t ReliefScreenValue(uint8_t, uint8_t, bool) { return 0; }
