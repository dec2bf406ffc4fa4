#include "views/render/bitmap_info8.h"

void FillBitmapInfo8(uint8_t*, int, int, double, bool, const TGrayRamp*) {}

int WriteBlankBmp8(const std::string&, int, int, uint8_t, bool, bool, double) { return 0; }
