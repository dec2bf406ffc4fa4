#pragma once
// The current raster layer the picture contour tests outline: its picture in plain memory,
// given row by row from the top ('#' a pixel of the picture, '.' background), with cells of
// 0.1 mm.

#include <string>
#include <vector>

#include "document/layers/layer_table.h"
#include "raster/pictures/img_buf.h"

// Micrometres per picture pixel of these layers.
constexpr int32_t kPictPixelMkm = 100;

class TPictLayer {
 public:
  // Empties the layer table and makes the current raster layer.
  TPictLayer() {
    ResetLayers();
    const int slot = gLayers->NewLyr(0, LF_RASTER);
    gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true);
    Layer = &gLayers->GetLyr(slot);
    Layer->Material.CpStep = kPictPixelMkm * 16;
  }
  ~TPictLayer() {
    Layer->Img.Pixels = nullptr;
    delete gLayers;
    gLayers = nullptr;
  }
  TPictLayer(const TPictLayer&) = delete;
  TPictLayer& operator=(const TPictLayer&) = delete;

  void SetPicture(const std::vector<std::string>& text) {
    const int height = static_cast<int>(text.size());
    const int width = height ? static_cast<int>(text[0].size()) : 0;
    const int stride = (width + 3) / 4 * 4;
    Bytes.assign(static_cast<size_t>(stride) * static_cast<size_t>(height), 0);
    // Stored bottom row first, as a picture file holds them.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        Bytes[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(stride) +
              static_cast<size_t>(x)] = text[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#' ? 200 : 0;
    TImgBuf& img = Layer->Img;
    img.Pixels = Bytes.data();
    img.Width = width;
    img.Height = height;
    img.Stride = stride;
  }
  // A w x h picture: a block, or with gapRows > 0 a C open to the right, whose arms are two
  // rows thick and gapRows apart.
  void SetBlock(int w, int h) { SetPicture(std::vector<std::string>(h, std::string(w, '#'))); }
  void SetOpenC(int w, int gapRows) {
    std::vector<std::string> text(2, std::string(w, '#'));
    text.insert(text.end(), gapRows, "##" + std::string(w - 2, '.'));
    text.insert(text.end(), 2, std::string(w, '#'));
    SetPicture(text);
  }
  // The layer's top-left corner on the workpiece, in micrometres.
  void Place(int32_t x, int32_t y) {
    Layer->X = x * 16;
    Layer->Y = y * 16;
  }

  TLayer* Layer = nullptr;

 private:
  std::vector<uint8_t> Bytes;
};
