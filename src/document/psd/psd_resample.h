#pragma once
// A picture a Photoshop file gave, brought to the size of a layer whose step differs from the
// layout's.

#include <string>

class TImgBuf;

// Writes the BMP at path resampled to width x height into the output file, with the reserved
// bytes, resolution and palette of the template (none: plain grey). False when the BMP cannot
// be opened or mapped, or the output cannot be written (then it may be left part-written).
bool ResampleBmpToFile(const std::string& path, const std::string& output, int width, int height,
                       const TImgBuf* tmpl);
