/*
 * Measures other ways of reading the same drawing. The dxflib and ezdxf readers run as separate
 * processes whose one-line answer goes to a text file in the given folder and is parsed into a
 * TToolRun. The bare loop runs in this process over text already in memory, pairing lines and
 * choosing by group code alone how to parse each value.
 */
#include "dxf_bench_tools.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "bench_support.h"

namespace {

const char* const kPython = "/usr/bin/python3";

// The script answers one line: the call's seconds, its own peak in MiB, the model space's
// entities.
const char* const kEzdxfScript =
    "import sys, time, ezdxf\n"
    "t = time.perf_counter()\n"
    "doc = ezdxf.readfile(sys.argv[1])\n"
    "t = time.perf_counter() - t\n"
    "peak = next(int(l.split()[1]) for l in open('/proc/self/status') if l.startswith('VmHWM'))\n"
    "print(t, peak / 1024, len(doc.modelspace()))\n";

enum class TValue { Text, Real, Integer };

// Codes outside the listed ranges count as text and are not parsed: 40 is Real, 62 is Integer, 8
// is Text.
TValue ValueKind(int code) {
  if ((code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
      (code >= 1010 && code <= 1059))
    return TValue::Real;
  if ((code >= 60 && code <= 99) || (code >= 160 && code <= 179) || (code >= 270 && code <= 289) ||
      (code >= 370 && code <= 389) || (code >= 400 && code <= 409) ||
      (code >= 420 && code <= 429) || (code >= 440 && code <= 459) ||
      (code >= 1060 && code <= 1071))
    return TValue::Integer;
  return TValue::Text;
}

// The line from p: its text without the line end in [p, end), the next line's start returned.
const char* Line(const char* p, const char* stop, const char*& end) {
  const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(stop - p)));
  end = lf ? lf : stop;
  // Drops one CR at most; the test against p keeps an empty line from looking at the byte before
  // it.
  if (end > p && end[-1] == '\r') --end;
  return lf ? lf + 1 : stop;
}

const char* SkipSpaces(const char* p, const char* end) {
  while (p < end && *p == ' ') ++p;
  // from_chars does not skip leading blanks itself, and DXF writers often pad group codes with
  // them.
  return p;
}

std::optional<TToolRun> ReadAnswer(const std::optional<std::pair<double, double>>& run,
                                   const std::string& out) {
  if (!run) return std::nullopt;
  TToolRun r;
  // This is the whole process's time, start-up included; the call's time and the peak come from
  // the answer instead.
  r.Seconds = run->first;
  std::istringstream answer(ReadFirstLine(out));
  if (!(answer >> r.CallSeconds >> r.PeakMiB)) return std::nullopt;
  // The count is optional: if the answer ends after two numbers, Contours keeps its initial value.
  answer >> r.Contours;
  return r;
}

}  // namespace

TBareLoopCount BareLoop(const char* data, size_t size) {
  TBareLoopCount c;
  const char* p = data;
  const char* const stop = data + size;
  while (p < stop) {
    const char* end = nullptr;
    const char* next = Line(p, stop, end);
    int code = 0;
    // A code line that is not a number ends the count, since the pairing of lines can no longer be
    // relied on.
    if (std::from_chars(SkipSpaces(p, end), end, code).ec != std::errc()) break;
    // A code with no line after it is not counted as a pair.
    if (next >= stop) break;
    p = Line(next, stop, end);
    ++c.Pairs;
    const TValue kind = ValueKind(code);
    if (kind == TValue::Text) continue;
    const char* v = SkipSpaces(next, end);
    if (kind == TValue::Real) {
      double x = 0;
      // An unreadable value still counts in Pairs but not in Numbers or Sum.
      if (std::from_chars(v, end, x).ec != std::errc()) continue;
      c.Sum += x;
    } else {
      int64_t x = 0;
      if (std::from_chars(v, end, x).ec != std::errc()) continue;
      c.Sum += static_cast<double>(x);
    }
    ++c.Numbers;
  }
  return c;
}

std::string DxflibReader() { return DXF_BENCH_DXFLIB_READER; }

std::string DxflibVersion() { return DXF_BENCH_DXFLIB_VERSION; }

std::optional<TToolRun> RunDxflib(const std::string& path, const std::string& dir) {
  const std::string out = dir + "/dxflib_read.txt";
  // RunTool finishes as an argument before ReadAnswer opens the file it wrote.
  return ReadAnswer(RunTool({DxflibReader(), path}, out), out);
}

std::optional<TToolRun> RunEzdxf(const std::string& path, const std::string& dir) {
  const std::string out = dir + "/ezdxf_read.txt";
  return ReadAnswer(RunTool({kPython, "-c", kEzdxfScript, path}, out), out);
}
