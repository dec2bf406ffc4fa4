#include "picture_contour_chain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "bench_document.h"
#include "bench_support.h"
#include "common/options/options_record.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/working_picture/load_layer_image.h"
#include "raster/material/material.h"
#include "trace/raster/bmp_trace.h"

namespace {

// The picture: the photo-like grey (never darker than a sparse dotting) inside a silhouette on
// black, which the halftone leaves without dots. The silhouette is a wavy oval with fingers
// pointing left from it, some a short gap apart (bridged down the columns) and some a long one
// (walked into), lines of lettering below it and a few small islands beside it, as a picture
// cut out for a stone would be.
class TChainPicture {
 public:
  explicit TChainPicture(int size) : Photo(size, size), N(size) {}

  void Row(int y, uint8_t* out) const {
    Photo.Row(y, out);
    std::vector<std::pair<double, double>> spans;
    Spans(static_cast<double>(y) / N, y, spans);
    int x = 0;
    for (const auto& [a, b] : spans) {
      const int from = std::clamp(static_cast<int>(a * N), 0, N);
      const int to = std::clamp(static_cast<int>(b * N), 0, N);
      for (; x < from; ++x) out[x] = 0;
      for (x = std::max(x, from); x < to; ++x) out[x] = std::max<uint8_t>(out[x], 24);
    }
    for (; x < N; ++x) out[x] = 0;
  }

 private:
  // The spans of row y (v = y / N) inside the silhouette, left to right, in fractions of N.
  static void Spans(double v, int y, std::vector<std::pair<double, double>>& spans) {
    for (int k = 0; k < 4; ++k) {  // lettering: letters 0.02 wide, 0.008 apart
      const double v0 = 0.05 + 0.05 * k;
      if (v < v0 || v >= v0 + 0.03) continue;
      for (double x = 0.2; x + 0.02 <= 0.8 - 0.08 * k; x += 0.028) spans.emplace_back(x, x + 0.02);
    }
    double finger = 0.40;  // fingers 0.012 thick, gaps of 0.003 and 0.015 by turns
    for (int k = 0; finger < 0.76; ++k) {
      if (v >= finger && v < finger + 0.012) spans.emplace_back(0.08 + 0.01 * (k % 5), 0.5);
      finger += 0.012 + (k % 2 ? 0.015 : 0.003);
    }
    const double dy = (v - 0.58) / 0.30;
    if (std::fabs(dy) < 1) {
      const double h = 0.34 * std::sqrt(1 - dy * dy) * (1 + 0.05 * std::sin(y / 97.0) + 0.03 * std::sin(y / 31.0));
      spans.emplace_back(0.5 - h, 0.5 + h);
    }
    for (int k = 0; k < 3; ++k)  // islands to the right
      if (v >= 0.3 + 0.2 * k && v < 0.32 + 0.2 * k) spans.emplace_back(0.9, 0.93);
    std::sort(spans.begin(), spans.end());
    // Overlapping spans become one.
    size_t n = 0;
    for (const auto& s : spans) {
      if (n && s.first <= spans[n - 1].second) {
        spans[n - 1].second = std::max(spans[n - 1].second, s.second);
      } else {
        spans[n++] = s;
      }
    }
    spans.resize(n);
  }

  TPhoto Photo;
  int N;
};

constexpr int kSteps = 5;
const char* const kStepNames[kSteps] = {"load", "bridge row gaps", "fill row spans",
                                        "bridge gaps 12 mm", "walk"};

struct TChainRun {
  double Step[kSteps] = {};
  double Total = 0;
  double PeakMiB = 0;
  double HeldMiB = 0;  // resident when the steps began: the layer's pictures, as far as read
  size_t Points = 0;
  bool Ok = false;
};

// The contour steps of a raster layer's picture, as the safety outline takes them, on a fresh
// map file each time.
TChainRun RunChain(TImgBuf* picture, TLayer& layer) {
  TChainRun r;
  TBmpTrace trace("imgcs.kwv");
  ResetPeakMemory();
  r.HeldMiB = ResidentMiB();
  auto t = TClock::now();
  const auto lap = [&t](double& into) {
    const auto now = TClock::now();
    into = Seconds(t, now);
    t = now;
  };
  trace.InitFromImage(false, picture, &layer);
  if (!trace.LoadLayerImage(0, 0, 0, 0, false, false, 0)) return r;
  lap(r.Step[0]);
  trace.BridgeRowGaps(1);  // every nonzero pixel counts
  lap(r.Step[1]);
  trace.FillRowSpans();
  lap(r.Step[2]);
  trace.BridgeGaps(1000000.0, 12.0, true);
  lap(r.Step[3]);
  Txy start;
  if (!trace.FindStartPixel(start) || !trace.MakeContour(start, nullptr, 4000000)) return r;
  trace.RemoveStraightRuns();
  if (!(trace.Contour.back() == trace.Contour.front())) trace.Contour.push_back(trace.Contour.front());
  lap(r.Step[4]);
  for (double s : r.Step) r.Total += s;
  r.PeakMiB = PeakMiB();
  r.Points = trace.Contour.size();
  r.Ok = true;
  return r;
}

}  // namespace

bool RunPictureContourChain(const std::string& dir, int size, int runs) {
  const std::string source = dir + "/chain_source.bmp";
  const TChainPicture picture(size);
  if (!WriteBmp(source, size, size, [&](int y, uint8_t* r) { picture.Row(y, r); })) {
    std::printf("chain: cannot write the picture in %s\n", dir.c_str());
    return false;
  }
  TLayer& layer = AddBenchRasterLayer(dir + "/chain_layer.bmp");
  const int slot = layer.Slot;
  int errorId = 0;
  if (!CopyFile(source, layer.ImgPath) || !MapLyrFile(layer.Img, layer.ImgPath, &errorId)) {
    std::printf("chain: cannot open the layer's picture (message %d)\n", errorId);
    return false;
  }
  const auto h0 = TClock::now();
  if (!LoadLayerImage(slot, true, nullptr, 0)) {
    std::printf("chain: the working picture was not built\n");
    return false;
  }
  const double halftone = Seconds(h0, TClock::now());
  TImgBuf* work = GetLyrImgBuf(slot);
  if (!work || !layer.WorkImg.IsMapped()) {
    std::printf("chain: the material made no working picture\n");
    return false;
  }
  const double pictureMiB = static_cast<double>(work->Stride) * work->Height / 1048576.0;
  std::printf("\npicture contour of a halftoned %d x %d picture (%.2f mm cells, halftone preset %d "
              "made in %.1f s, not timed)\n",
              size, size, layer.Material.CpStep / 16000.0, layer.Material.Halftone.Preset, halftone);

  std::vector<TChainRun> warm;
  TChainRun cold;
  for (int run = 0; run < runs; ++run) {
    const TChainRun r = RunChain(work, layer);
    if (!r.Ok) {
      std::printf("chain: a step failed\n");
      return false;
    }
    if (run == 0) {
      cold = r;
    } else {
      warm.push_back(r);
    }
  }
  std::printf("%-20s %8s %9s\n", "step", "cold s", "median s");
  for (int i = 0; i < kSteps; ++i) {
    std::vector<double> s;
    for (const TChainRun& r : warm) s.push_back(r.Step[i]);
    std::printf("%-20s %8.3f %9.3f\n", kStepNames[i], cold.Step[i], Median(s));
  }
  std::vector<double> totals;
  double peak = cold.PeakMiB, over = cold.PeakMiB - cold.HeldMiB;
  for (const TChainRun& r : warm) {
    totals.push_back(r.Total);
    peak = std::max(peak, r.PeakMiB);
    over = std::max(over, r.PeakMiB - r.HeldMiB);
  }
  const double mapMiB = static_cast<double>(size) * size / 1048576.0;
  std::printf("%-20s %8.3f %9.3f   contour %zu points\n", "chain", cold.Total, Median(totals),
              cold.Points);
  std::printf("peak %.0f MiB, %.0f MiB above what was resident before the steps (the map %.0f MiB, "
              "the working picture %.0f MiB)\n",
              peak, over, mapMiB, pictureMiB);
  return true;
}
