// Writes the seed files of the Photoshop reader's fuzz target into the folder given: a layered
// file with a mask, transparency and a contour, one with raw rows, and a flattened one.

#include <cstdint>
#include <string>
#include <vector>

#include "support/psd_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string folder = argv[1];
  std::vector<uint8_t> ramp(6 * 4);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<uint8_t>(i * 10 + 1);
  TPsdWriterFile layered;
  layered.Width = 8;
  layered.Height = 8;
  layered.Resolution = 254;
  TPsdWriterLayer masked = PsdLayer("Masked", 1, 1, 6, ramp);
  masked.HasMask = true;
  masked.MaskRight = 4;
  masked.MaskBottom = 3;
  masked.Channels.push_back(PsdFlat(-2, 4, 80));
  masked.Channels.push_back(PsdFlat(-1, 6, 200, 0));
  TPsdWriterLayer contour = PsdLayer("contour", 0, 0, 6, ramp);
  contour.Channels.push_back(PsdPixels(-1, 6, ramp));
  layered.Layers = {masked, PsdLayer("_Sky_", 2, 2, 6, ramp), contour};
  TPsdWriterFile raw = layered;
  raw.Layers = {PsdLayer("", 0, 0, 6, ramp)};
  raw.Layers[0].Channels[0].Compression = 0;
  TPsdWriterFile flat;
  flat.Width = 6;
  flat.Height = 4;
  flat.MergedRow = [&](int row, uint8_t* out) {
    for (int x = 0; x < 6; ++x) out[x] = ramp[static_cast<size_t>((row % 4) * 6 + x)];
  };
  return WritePsdFile(layered, folder + "/layered.psd") && WritePsdFile(raw, folder + "/raw.psd") &&
                 WritePsdFile(flat, folder + "/flat.psd")
             ? 0
             : 1;
}
