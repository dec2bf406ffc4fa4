#include "outline_tools.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "bench_support.h"

namespace {

const char* const kPython = "/usr/bin/python3";

// The script answers one line: the call's seconds, the contours, the points. The image is read and inverted before the clock starts (the bitmap's black, 0 once read, is
// the set cells); RETR_CCOMP gives the outer boundaries and the holes in them, CHAIN_APPROX_NONE
// every boundary point, as our walks collect them before thinning.
const char* const kFindContoursScript = R"(import sys, time
import cv2
img = cv2.imread(sys.argv[1], cv2.IMREAD_GRAYSCALE)
if img is None:
    sys.exit(2)
cv2.threshold(img, 127, 255, cv2.THRESH_BINARY_INV, dst=img)
t = time.perf_counter()
contours, hierarchy = cv2.findContours(img, cv2.RETR_CCOMP, cv2.CHAIN_APPROX_NONE)
t = time.perf_counter() - t
print(t, len(contours), sum(len(c) for c in contours))
)";

}  // namespace

bool WritePbm(const std::string& path, int w, int h, const std::function<const uint8_t*(int)>& row) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fprintf(f, "P4\n%d %d\n", w, h) > 0;
  std::vector<uint8_t> bits(static_cast<size_t>((w + 7) / 8));
  for (int y = 0; ok && y < h; ++y) {
    const uint8_t* cells = row(y);
    std::fill(bits.begin(), bits.end(), 0);
    for (int x = 0; x < w; ++x)
      if (cells[x] >= 128) bits[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    ok = std::fwrite(bits.data(), 1, bits.size(), f) == bits.size();
  }
  return std::fclose(f) == 0 && ok;
}

std::string PotraceVersion(const std::string& dir) {
  const std::string out = dir + "/potrace_version.txt";
  if (!RunTool({"potrace", "--version"}, out, true)) return {};
  return ReadFirstLine(out);
}

std::optional<TToolRun> RunPotrace(const std::string& pbm, const std::string& dir) {
  const auto run = RunTool({"potrace", "-b", "dxf", "-o", dir + "/potrace.dxf", pbm}, {});
  if (!run) return std::nullopt;
  TToolRun r;
  r.Seconds = r.CallSeconds = run->first;
  r.PeakMiB = run->second;
  return r;
}

std::string OpenCvVersion(const std::string& dir) {
  std::ofstream(dir + "/find_contours.py") << kFindContoursScript;
  const std::string out = dir + "/opencv_version.txt";
  if (!RunTool({kPython, "-c", "import cv2; print(cv2.__version__)"}, out)) return {};
  return ReadFirstLine(out);
}

std::optional<TToolRun> RunFindContours(const std::string& pbm, const std::string& dir) {
  const std::string out = dir + "/find_contours.txt";
  const auto run = RunTool({kPython, dir + "/find_contours.py", pbm}, out);
  if (!run) return std::nullopt;
  TToolRun r;
  r.Seconds = run->first;
  r.PeakMiB = run->second;
  std::istringstream answer(ReadFirstLine(out));
  if (!(answer >> r.CallSeconds >> r.Contours >> r.Points)) return std::nullopt;
  return r;
}
