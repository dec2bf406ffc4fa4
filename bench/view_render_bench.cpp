// 2D view benchmark: one view of a large 8-bit picture with its mask, rendered into the screen
// buffer the way the work view paints it (16.16 sampling, the mask capping each pixel), at a
// range of zooms. The picture (20000 x 20000 unless told otherwise) and its mask are photo-like
// working files written once; for each zoom:
//   cold  the files dropped from the page cache, mapped afresh, and one view rendered from the
//         middle of the picture: what the first paint after opening or a jump costs;
//   warm  the median of further renders of the same view (scrolling back and forth over
//         pages already read).
// A second, quarter-size view is rendered warm as well: when the cost follows the view's pixels
// and not the picture's, its time is about a quarter, at every zoom.
//
//   view_render_bench [--size N] [--view WxH] [--runs R] [--dir FOLDER]

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"
#include "views/render/picture_sampler.h"

namespace {

bool MapPicture(TImgBuf& buf, const std::string& path) {
  auto file = TImgFile::Open(path, false);
  return file && buf.AttachFile(file);
}

struct TView {
  int Width, Height;
};

// The view's origin in view pixels: the middle of the picture shown at the zoom.
void CentreOrigin(int size, int zoom, const TView& view, int& x, int& y, int& w, int& h) {
  const int shown = static_cast<int>(static_cast<int64_t>(size) * zoom / 100);
  x = std::max(0, (shown - view.Width) / 2);
  y = std::max(0, (shown - view.Height) / 2);
  w = std::min(view.Width, shown - x);
  h = std::min(view.Height, shown - y);
}

// Renders the view once; seconds.
double RenderOnce(const TImgBuf& img, int size, int zoom, const TView& view,
                  std::vector<uint8_t>& dst, int& pixels) {
  int x = 0, y = 0, w = 0, h = 0;
  CentreOrigin(size, zoom, view, x, y, w, h);
  const int ox = static_cast<int>(static_cast<int64_t>(x) * 100 / zoom);
  const int oy = static_cast<int>(static_cast<int64_t>(y) * 100 / zoom);
  const auto t0 = TClock::now();
  const bool ok = SamplePicture(RenderPictureOf(img), ox, oy, zoom, w, h, TPixelRule{}, dst.data(),
                                Bmp8Stride(w));
  const auto t1 = TClock::now();
  pixels = ok ? w * h : 0;
  return Seconds(t0, t1);
}

}  // namespace

int main(int argc, char** argv) {
  int size = 20000, runs = 9;
  TView view{1920, 1080};
  std::string dir = (std::filesystem::temp_directory_path() / "vorblen_view_render_bench").string();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--size" && i + 1 < argc) {
      size = std::atoi(argv[++i]);
    } else if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--dir" && i + 1 < argc) {
      dir = argv[++i];
    } else if (a == "--view" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &view.Width, &view.Height) != 2) view = {0, 0};
    } else {
      std::fprintf(stderr, "usage: %s [--size N] [--view WxH] [--runs R] [--dir FOLDER]\n",
                   argv[0]);
      return 2;
    }
  }
  if (size < 1 || size > BMP_MAX_SIDE || view.Width < 4 || view.Height < 4) {
    std::fprintf(stderr, "size must be 1..%d and the view at least 4x4\n", BMP_MAX_SIDE);
    return 2;
  }
  std::filesystem::create_directories(dir);
  const std::string picPath = dir + "/picture.bmp", maskPath = dir + "/mask.bmp";
  {
    const TPhoto photo(size, size);
    const auto t0 = TClock::now();
    if (!WriteBmp(picPath, size, size, [&](int y, uint8_t* out) { photo.Row(y, out); }) ||
        !WriteBmp(maskPath, size, size, [&](int y, uint8_t* out) { photo.MaskRow(y, out); })) {
      std::fprintf(stderr, "cannot write the pictures in %s\n", dir.c_str());
      return 1;
    }
    std::printf("picture and mask %d x %d written in %.1f s\n", size, size,
                Seconds(t0, TClock::now()));
  }
  const TView quarter{view.Width / 2, view.Height / 2};
  std::vector<uint8_t> dst(static_cast<size_t>(Bmp8Stride(view.Width)) * view.Height);
  std::printf("view %d x %d (quarter view %d x %d), median of %d warm renders\n", view.Width,
              view.Height, quarter.Width, quarter.Height, runs);
  std::printf("%6s %10s %9s %9s %10s %10s %11s %9s\n", "zoom", "view px", "cold ms", "warm ms",
              "warm ns/px", "quarter px", "quarter ms", "ratio");
  const int zooms[] = {3, 10, 50, 100, 400};
  for (int zoom : zooms) {
    DropFromCache(picPath);
    DropFromCache(maskPath);
    TImgBuf img, mask;
    TMaskState maskState{1, 0};
    if (!MapPicture(img, picPath) || !MapPicture(mask, maskPath) ||
        !img.SetMask(&mask, &maskState)) {
      std::fprintf(stderr, "cannot map the pictures\n");
      return 1;
    }
    int pixels = 0, quarterPixels = 0;
    const double cold = RenderOnce(img, size, zoom, view, dst, pixels);
    std::vector<double> warm, warmQuarter;
    for (int r = 0; r < runs; ++r) {
      warm.push_back(RenderOnce(img, size, zoom, view, dst, pixels));
      warmQuarter.push_back(RenderOnce(img, size, zoom, quarter, dst, quarterPixels));
    }
    const double w = Median(warm), q = Median(warmQuarter);
    std::printf("%5d%% %10d %9.2f %9.3f %10.2f %10d %11.3f %9.2f\n", zoom, pixels, cold * 1e3,
                w * 1e3, pixels ? w * 1e9 / pixels : 0.0, quarterPixels, q * 1e3,
                q > 0 ? w / q : 0.0);
  }
  std::filesystem::remove(picPath);
  std::filesystem::remove(maskPath);
  return 0;
}
