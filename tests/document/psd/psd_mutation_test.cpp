// Damaged copies of small Photoshop files through the reader: bytes changed at random places,
// and the file cut at random lengths. Every reading ends with a code, never a crash, and a
// refused file leaves nothing but itself in its folder. The generator is seeded, so a failure
// repeats.

#include <gtest/gtest.h>

#include <random>

#include "document/psd/psd_layout.h"
#include "document/psd/psd_test_files.h"

namespace {

std::vector<TPsdWriterFile> Fixtures() {
  const auto ramp = PsdPicture(9, 5, [](int x, int y) { return static_cast<uint8_t>(x * 25 + y); });
  std::vector<TPsdWriterFile> files(3);
  for (TPsdWriterFile& f : files) {
    f.Width = 16;
    f.Height = 12;
    f.Resolution = 300;
  }
  TPsdWriterLayer masked = PsdLayer("Masked", 2, 3, 9, ramp);
  masked.HasMask = true;
  masked.MaskLeft = 1;
  masked.MaskTop = 1;
  masked.MaskRight = 7;
  masked.MaskBottom = 4;
  masked.Channels.push_back(PsdPixels(PSD_CHANNEL_MASK, 6, std::vector<uint8_t>(18, 90)));
  masked.Channels.push_back(PsdFlat(PSD_CHANNEL_ALPHA, 9, 200, 0));
  TPsdWriterLayer contour = PsdLayer("contour", 0, 0, 9, ramp);
  contour.Channels.push_back(PsdPixels(PSD_CHANNEL_ALPHA, 9, ramp));
  files[0].Layers = {masked, PsdLayer("Sky", 0, 0, 9, ramp), contour};
  files[1].Layers = {PsdLayer("_a_", 4, 4, 9, ramp), PsdLayer("", 0, 0, 9, ramp)};
  files[1].Layers[1].Channels[0].Compression = 0;
  files[2].MergedRow = [](int row, uint8_t* out) {
    for (int x = 0; x < 16; ++x) out[x] = static_cast<uint8_t>(row * 16 + x);
  };
  return files;
}

TEST(PsdMutation, DamagedFilesNeverCrashTheReader) {
  TTempFolder dir;
  const std::string psd = dir.File("m.psd");
  std::mt19937 random(20261215);
  // A fixed number of damaged files, so that the test does the same work on any machine.
  constexpr int kReadings = 150;
  int readings = 0;
  const auto fixtures = Fixtures();
  while (readings < kReadings) {
    const std::string clean = PsdBytes(fixtures[static_cast<size_t>(readings) % fixtures.size()]);
    std::vector<uint8_t> bytes(clean.begin(), clean.end());
    const int edits = 1 + static_cast<int>(random() % 6);
    for (int k = 0; k < edits; ++k) {
      const size_t at = random() % bytes.size();
      switch (random() % 4) {
        case 0: bytes[at] = static_cast<uint8_t>(random()); break;
        case 1: bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8)); break;
        case 2: bytes[at] = random() % 2 ? 0xFF : 0x00; break;
        default: bytes.resize(at); break;
      }
      if (bytes.empty()) break;
    }
    ASSERT_TRUE(WriteBytes(psd, bytes));
    TPsdLayout layout;
    const int code = layout.ReadQuiet(psd, "M", dir.Path, random() % 2 == 0);
    ASSERT_GE(code, PSD_OK);
    ASSERT_LE(code, PSD_CROP_ERROR);
    if (code != PSD_OK) {
      ASSERT_EQ(FilesIn(dir.Path), std::vector<std::string>{"m.psd"});
    }
    for (const std::string& name : FilesIn(dir.Path))
      if (name != "m.psd") std::remove(dir.File(name).c_str());
    ++readings;
  }
}

}  // namespace
