#include "views/render/screen_buffers.h"

TScreenBuffers gScreenBufs;

void InitGrayRamp(bool) {}

void AllocScreenBuffer(bool, bool, int, int) {}

void UpdateScreenPalette() {}

void ResetScreenBuffers() { gScreenBufs = TScreenBuffers(); }
