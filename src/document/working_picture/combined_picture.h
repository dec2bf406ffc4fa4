#pragma once
// The combined method's enlarged picture: every cell of a layer's source picture becomes
// CombM × CombM elements, resampled into the document's combined picture file ("imgr.kwv" in
// the data folder), which exists only while a working picture is built from it.

#include <string>

class TImgBuf;

// The combined picture file of the open document, or the same name of the configuration in
// force without one.
std::string CombinedPictureFile();

// Shows "Building combined bitmap" and writes the source resampled to cellSize times its width
// and height as an 8-bit BMP file at path, whose header takes the source's as template, rows in
// stored order. cancelOut null: Escape is not polled; else a press every 256 rows sets it to 1
// and stops the work. False when cellSize is below 1, a side would exceed 30000 pixels, the
// file cannot be written or Escape stopped it; the file is then left for the caller to delete.
bool WriteCombinedPicture(const TImgBuf& source, int cellSize, const std::string& path,
                          int* cancelOut);
