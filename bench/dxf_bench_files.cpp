/*
 * Makes the benchmark's input drawings with outside tools and hands back their paths. Each maker
 * first works out the final name and returns at once if a non-empty file already has it; otherwise
 * it writes to that name plus ".part" and renames the result. The hash in the name covers the
 * tool's version and the script or picture number, while the entity count or side stands beside it
 * in plain digits. The CR LF copy is named after the LF drawing and so follows that drawing's key.
 * An empty string means failure.
 */
#include "dxf_bench_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench_support.h"
#include "outline_tools.h"

namespace {

// Both the version query and the drawing script use this interpreter, so the version hashed into
// the name belongs to the ezdxf that writes the file.
const char* const kPython = "/usr/bin/python3";

// Kept beside the drawing's name: a change here makes a new drawing.
const char* const kEzdxfScript = R"(import random, sys
import ezdxf
n, path = int(sys.argv[1]), sys.argv[2]
random.seed(500000)
u = random.random
doc = ezdxf.new('R2000')
msp = doc.modelspace()
for i in range(n):
    kind = u()
    attribs = {'color': 1 + int(u() * 7)}
    x, y = u() * 1000, u() * 1000
    if kind < 0.40:
        msp.add_line((x, y), (x + u() * 40 - 20, y + u() * 40 - 20), dxfattribs=attribs)
    elif kind < 0.60:
        start = u() * 360
        msp.add_arc((x, y), 1 + u() * 20, start, start + 10 + u() * 300, dxfattribs=attribs)
    elif kind < 0.70:
        msp.add_circle((x, y), 1 + u() * 20, dxfattribs=attribs)
    elif kind < 0.90:
        points = []
        for v in range(3 + int(u() * 8)):
            points.append((x, y, u() * 2 - 1 if u() < 0.4 else 0))
            x, y = x + u() * 20 - 10, y + u() * 20 - 10
        msp.add_lwpolyline(points, format='xyb', close=u() < 0.3, dxfattribs=attribs)
    else:
        points = []
        for v in range(4 + int(u() * 5)):
            points.append((x, y))
            x, y = x + u() * 20 - 10, y + u() * 20 - 10
        msp.add_open_spline(points, degree=3, dxfattribs=attribs)
doc.saveas(path)
)";

// The picture's makings, kept beside the drawing's name: raise it when the picture changes.
constexpr int kPictureVersion = 2;
// Bands across the relief's range for each 10000 pixels of side: about 405,000 vertices in
// potrace's drawing of 10000 x 10000.
constexpr double kBandsPer10000 = 143;

// FNV-1a of the text, in hexadecimal.
std::string Key(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  // Sixteen digits and the closing zero; the zero padding in the format gives every key the same
  // length.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

// An empty file counts as missing, so it is made again rather than reused.
bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

// The smooth relief whose bands the picture shows, at (u, v) in [0, 1).
double Relief(double u, double v) {
  // The amplitudes 1, 0.6 and 0.3 keep the sum within -1.9 to 1.9, so heights can be negative; the
  // banding below has to cope with that.
  return std::sin(6.1 * u + 1.3 * std::sin(9.7 * v)) * std::cos(4.3 * v) +
         0.6 * std::sin(13.1 * u * v + 2) + 0.3 * std::cos(21.0 * (u - v));
}

}  // namespace

std::string EzdxfVersion(const std::string& dir) {
  const std::string out = dir + "/ezdxf_version.txt";
  if (!RunTool({kPython, "-c", "import ezdxf; print(ezdxf.__version__)"}, out)) return {};
  return ReadFirstLine(out);
}

std::string MakeEzdxfDrawing(const std::string& dir, const std::string& version, int entities) {
  const std::string path = dir + "/ezdxf_" + std::to_string(entities) + "_" +
                           Key(version + "\n" + kEzdxfScript) + ".dxf";
  if (IsFile(path)) return path;
  const std::string script = dir + "/make_ezdxf_drawing.py";
  // The unnamed stream closes at the end of this statement, so the script is flushed to its file
  // before Python starts.
  std::ofstream(script) << kEzdxfScript;
  const std::string passing = path + ".part";
  std::printf("writing the ezdxf drawing of %d entities (once; kept in %s)...\n", entities,
              dir.c_str());
  // Without the flush a buffered message could appear only after the long run it announces.
  std::fflush(stdout);
  const auto run = RunTool({kPython, script, std::to_string(entities), passing}, {});
  // A failed run stops here before the rename, so its partial output never gets the final name.
  if (!run || std::rename(passing.c_str(), path.c_str()) != 0) {
    std::printf("ezdxf could not write the drawing\n");
    return {};
  }
  std::printf("  written in %.1f s, ezdxf's peak %.0f MiB\n", run->first, run->second);
  return path;
}

std::string MakeCrLfCopy(const std::string& lfPath) {
  std::string path = lfPath;
  // Needs a path that ends in a four-character extension: "a.dxf" becomes "a_crlf.dxf".
  path.replace(path.size() - 4, 4, "_crlf.dxf");
  if (IsFile(path)) return path;
  std::FILE* in = std::fopen(lfPath.c_str(), "rb");
  const std::string passing = path + ".part";
  std::FILE* out = in ? std::fopen(passing.c_str(), "wb") : nullptr;
  bool ok = out != nullptr;
  std::vector<char> chunk(1 << 20), converted;
  while (ok) {
    const size_t n = std::fread(chunk.data(), 1, chunk.size(), in);
    // Zero bytes can mean the end of the file or a read error; ferror tells them apart after the
    // loop.
    if (n == 0) break;
    converted.clear();
    for (size_t i = 0; i < n; ++i) {
      // Each LF is handled alone, so chunk borders need no care, but the input must have bare LFs:
      // an existing CR LF would become CR CR LF.
      if (chunk[i] == '\n') converted.push_back('\r');
      converted.push_back(chunk[i]);
    }
    ok = std::fwrite(converted.data(), 1, converted.size(), out) == converted.size();
  }
  if (in) {
    ok = !std::ferror(in) && ok;
    std::fclose(in);
  }
  // The close comes before "&& ok" so that it happens after a failure too, and its result counts
  // because the last buffered bytes may be written only then.
  if (out) ok = std::fclose(out) == 0 && ok;
  if (!ok || std::rename(passing.c_str(), path.c_str()) != 0) return {};
  return path;
}

std::string MakePotraceDrawing(const std::string& dir, const std::string& potraceVersion,
                               int side) {
  const std::string path = dir + "/potrace_" + std::to_string(side) + "_" +
                           Key(potraceVersion + "\n" + std::to_string(kPictureVersion)) + ".dxf";
  if (IsFile(path)) return path;
  const std::string pbm = dir + "/bands.pbm";
  std::vector<uint8_t> cells(static_cast<size_t>(side));
  // Scaling with the side keeps the bands about equally wide in pixels: 10000 gives 143 and 5000
  // gives 71.5. A side of 16 would give 0.23 and is raised to 1.
  const double bands = std::max(1.0, kBandsPer10000 * side / 10000);
  const bool drawn = WritePbm(pbm, side, side, [&](int y) {
    const double v = static_cast<double>(y) / side;
    for (int x = 0; x < side; ++x) {
      const double t = Relief(static_cast<double>(x) / side, v) * bands;
      // floor keeps the fraction in [0, 1) below zero as well: t = -0.3 gives 0.7 and so 0.
      // Truncation would leave -0.3, and all negative heights would merge into one area of 255.
      cells[static_cast<size_t>(x)] = t - std::floor(t) < 0.5 ? 255 : 0;
    }
    // One row buffer serves the whole picture, so a returned row holds only until the next call.
    return cells.data();
  });
  if (!drawn) {
    std::printf("the picture for potrace could not be written\n");
    return {};
  }
  std::printf("tracing the %d x %d picture with potrace (once; kept in %s)...\n", side, side,
              dir.c_str());
  std::fflush(stdout);
  const std::string passing = path + ".part";
  const auto run = RunTool({"potrace", "-b", "dxf", "-x", "0.1", "-o", passing, pbm}, {});
  // Removed before the result is checked, so the picture does not stay behind when tracing fails.
  std::filesystem::remove(pbm);
  if (!run || std::rename(passing.c_str(), path.c_str()) != 0) {
    std::printf("potrace could not trace the picture\n");
    return {};
  }
  std::printf("  traced in %.1f s, potrace's peak %.0f MiB\n", run->first, run->second);
  return path;
}
