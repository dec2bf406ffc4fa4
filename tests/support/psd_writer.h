#pragma once
// A small writer of layered grey Photoshop files for tests and benchmarks: big-endian
// sections, layer records with their masks and names, and channels in raw or PackBits rows
// made from a row source, so that large files are written without holding their pixels.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TPsdWriterChannel {
  int16_t Id = 0;  // 0 grey, -1 transparency, -2 user mask
  // Fills one row (from the top) of the channel's width.
  std::function<void(int row, uint8_t* out)> Row;
  uint16_t Compression = 1;  // 0 raw, 1 PackBits; any other value is written as raw rows
};

struct TPsdWriterLayer {
  std::string Name;  // the stored bytes
  // An inverted rectangle, as a damaged file holds, has channels of its absolute size.
  int32_t Top = 0, Left = 0, Bottom = 0, Right = 0;
  uint8_t Flags = 0;  // bit 1: hidden
  std::vector<TPsdWriterChannel> Channels;
  bool HasMask = false;
  int32_t MaskTop = 0, MaskLeft = 0, MaskBottom = 0, MaskRight = 0;
  uint8_t MaskColour = 0, MaskFlags = 0;
};

struct TPsdWriterFile {
  uint16_t Version = 1, Channels = 1, Depth = 8, Mode = 1;
  int32_t Width = 1, Height = 1;
  double Resolution = 0;  // pixels per inch; 0 writes no resolution resource
  // Without layers the layer section is empty and the merged image is the picture.
  std::vector<TPsdWriterLayer> Layers;
  std::function<void(int row, uint8_t* out)> MergedRow;
  uint16_t MergedCompression = 1;
};

// A channel of the given pixels, width × height, rows from the top.
TPsdWriterChannel PsdPixels(int16_t id, int width, const std::vector<uint8_t>& pixels,
                            uint16_t compression = 1);
// A channel of one value, width pixels wide.
TPsdWriterChannel PsdFlat(int16_t id, int width, uint8_t value, uint16_t compression = 1);
// A visible grey layer of the pixels at (left, top).
TPsdWriterLayer PsdLayer(const std::string& name, int32_t left, int32_t top, int width,
                         const std::vector<uint8_t>& pixels);

// The file as bytes, or written to the path (false on a write failure).
std::string PsdBytes(const TPsdWriterFile& file);
bool WritePsdFile(const TPsdWriterFile& file, const std::string& path);
