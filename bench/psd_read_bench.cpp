// Photoshop reader benchmark: a 10000 x 10000 grey file of four PackBits layers of photo-like
// pixels (written once by the tests' writer) taken apart into BMP pictures, as opening it as a
// layout does:
//   cold  the file dropped from the page cache before each reading;
//   warm  the file's pages already read.
// Each figure is the median over the runs, with the time per layer, the processor time of the
// reading (what it cost when other programs share the cores) and the peak resident memory of
// the reading (the mapped file and pictures count as they are touched).
//
//   psd_read_bench [--size N] [--runs R] [--dir FOLDER]

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "document/psd/psd_layout.h"
#include "support/psd_writer.h"

namespace {

constexpr int kLayers = 4;

void RemovePictures(const std::string& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".bmp") std::filesystem::remove(e.path());
}

}  // namespace

int main(int argc, char** argv) {
  int size = 10000, runs = 3;
  std::string dir = "/tmp/psd_read_bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--size") size = std::atoi(argv[i + 1]);
    if (a == "--runs") runs = std::atoi(argv[i + 1]);
    if (a == "--dir") dir = argv[i + 1];
  }
  std::filesystem::create_directories(dir);
  const std::string psd = dir + "/bench.psd";
  {
    const TPhoto photo(size, size);
    TPsdWriterFile f;
    f.Width = size;
    f.Height = size;
    f.Resolution = 254;
    for (int k = 0; k < kLayers; ++k) {
      TPsdWriterLayer l;
      l.Name = "Layer " + std::to_string(k + 1);
      l.Right = size;
      l.Bottom = size;
      TPsdWriterChannel ch;
      // Each layer its own picture: the photo shifted by a quarter per layer, rows from the top.
      ch.Row = [&photo, size, k](int row, uint8_t* out) {
        photo.Row((size - 1 - row + k * size / 4) % size, out);
      };
      l.Channels.push_back(ch);
      f.Layers.push_back(l);
    }
    if (!WritePsdFile(f, psd)) {
      std::fprintf(stderr, "cannot write %s\n", psd.c_str());
      return 1;
    }
  }
  std::printf("psd %d x %d, %d PackBits layers, %.1f MiB\n", size, size, kLayers,
              static_cast<double>(std::filesystem::file_size(psd)) / 1048576.0);
  for (const bool cold : {true, false}) {
    std::vector<double> times, cpu, peaks;
    for (int r = 0; r < runs; ++r) {
      RemovePictures(dir);
      if (cold) DropFromCache(psd);
      ResetPeakMemory();
      const double c0 = ThreadSeconds();
      const auto t0 = TClock::now();
      TPsdLayout layout;
      const int code = layout.ReadQuiet(psd, "bench", dir, false);
      const auto t1 = TClock::now();
      if (code != PSD_OK) {
        std::fprintf(stderr, "reading failed with code %d\n", code);
        return 1;
      }
      times.push_back(Seconds(t0, t1));
      cpu.push_back(ThreadSeconds() - c0);
      peaks.push_back(PeakMiB());
    }
    const double t = Median(times), c = Median(cpu);
    std::printf("%s: %.3f s in all, %.3f s per layer (processor %.3f s per layer), peak %.0f MiB\n",
                cold ? "cold" : "warm", t, t / kLayers, c / kLayers, Median(peaks));
  }
  RemovePictures(dir);
  std::filesystem::remove(psd);
  return 0;
}
