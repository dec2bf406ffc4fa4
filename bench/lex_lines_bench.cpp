// The G-code lexer alone: the reader benchmark's program lexed slice by slice on this thread, as
// a lexing thread lexes a chunk's slices, without reading, applying or writing anything. Prints
// the nanoseconds a line (median of the runs, thread processor time and wall time) and a digest
// of every lexed line's fields and logged codes, so that a change to the lexer can be timed and
// shown to lex the same.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_support.h"
#include "gcode_bench_program.h"
#include "toolpath/gcode/lexed_line.h"

namespace {

// The slices of the read's lexing threads.
constexpr int kSliceBytes = 16 * 1024;

// FNV-1a over bytes.
void Mix(uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
}

// Lexes the text slice by slice, each slice ending after a line feed; answers the lines lexed.
size_t LexAll(const std::string& text, const TLexSetup& setup, TLexSlice& slice, uint64_t* digest) {
  const int size = static_cast<int>(text.size());
  size_t lines = 0;
  for (int from = 0; from < size;) {
    int to = from + kSliceBytes < size ? from + kSliceBytes : size;
    while (to < size && text[static_cast<size_t>(to) - 1] != '\n') ++to;
    slice.Lines.clear();
    slice.Logs.clear();
    LexLines(text.data(), from, to, 0, setup, slice);
    lines += slice.Lines.size();
    if (digest) {
      for (const TLexedLine& line : slice.Lines) Mix(*digest, &line, sizeof line);
      for (const TLexLog& log : slice.Logs) {
        Mix(*digest, &log.Letter, sizeof log.Letter);
        Mix(*digest, &log.Number, sizeof log.Number);
      }
    }
    from = to;
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  const TBenchArgs args = ReadBenchArgs(argc, argv, 1000000, 9);
  std::string dir = args.Dir;
  bool madeDir = false;
  if (!UseBenchHome(dir, "lex_lines_bench", madeDir)) return 1;
  const std::string path = dir + "/bench.tap";
  if (!WriteProgramTimed(path, args.Lines, WriteBenchProgram)) return 1;
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!args.Keep) {
    std::remove(path.c_str());
    if (madeDir) std::filesystem::remove_all(dir);
  }

  const TLexSetup setup = GetLexSetup();
  TLexSlice slice;
  uint64_t digest = 0xCBF29CE484222325ull;
  const size_t lines = LexAll(text, setup, slice, &digest);
  std::vector<double> wall, cpu;
  for (int run = 0; run < args.Runs; ++run) {
    const double c0 = ThreadSeconds();
    const TClock::time_point t0 = TClock::now();
    LexAll(text, setup, slice, nullptr);
    wall.push_back(Seconds(t0, TClock::now()));
    cpu.push_back(ThreadSeconds() - c0);
  }
  const double perLine = 1e9 / static_cast<double>(lines);
  std::printf("lexed %zu lines, digest %016llx\n", lines, static_cast<unsigned long long>(digest));
  if (args.Runs > 0) {
    std::printf("median of %d: %.2f ns a line (cpu %.2f ns), load %s\n", args.Runs,
                Median(wall) * perLine, Median(cpu) * perLine, MachineLoad().c_str());
  }
  return 0;
}
