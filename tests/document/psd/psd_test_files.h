#pragma once
// What the Photoshop reader's tests share: a folder with a file written by the test writer, and
// the pictures the reader leaves in it read back.

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/file_contents.h"
#include "support/psd_writer.h"
#include "support/temp_folder.h"

// A grey BMP read back: size, resolution and pixels from the top row.
struct TBmpBack {
  int Width = 0, Height = 0, PixelsPerMetre = 0;
  std::vector<uint8_t> Pixels;
  uint8_t At(int x, int y) const { return Pixels[static_cast<size_t>(y * Width + x)]; }
};

inline bool ReadBmpBack(const std::string& path, TBmpBack& out) {
  const std::vector<uint8_t> b = ReadBytes(path);
  if (b.size() < 1078 || b[0] != 'B' || b[1] != 'M') return false;
  auto le = [&](size_t at) {
    return static_cast<int>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
  };
  out.Width = le(18);
  out.Height = le(22);
  out.PixelsPerMetre = le(42);
  const int stride = (out.Width + 3) & ~3;
  const size_t offset = static_cast<size_t>(le(10));
  if (b.size() < offset + static_cast<size_t>(stride) * static_cast<size_t>(out.Height))
    return false;
  out.Pixels.clear();
  for (int y = 0; y < out.Height; ++y) {
    const size_t row = offset + static_cast<size_t>((out.Height - 1 - y) * stride);
    out.Pixels.insert(out.Pixels.end(), b.begin() + static_cast<long>(row),
                      b.begin() + static_cast<long>(row) + out.Width);
  }
  return true;
}

// The names of the files in the folder, sorted.
inline std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Pixels of a width × height picture from a function of (x, y).
template <typename F>
std::vector<uint8_t> PsdPicture(int width, int height, F value) {
  std::vector<uint8_t> p(static_cast<size_t>(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p[static_cast<size_t>(y * width + x)] = value(x, y);
  return p;
}
