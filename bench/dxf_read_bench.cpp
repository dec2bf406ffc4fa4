// DXF reading benchmark. Reads foreign drawings into drawing records as the milling open of a
// ".dxf" does (ReadDxfRecords over the mapped file, with the conversion settings in force), on
// files the tools that write such drawings make here when they are installed (each skipped with
// a line when its tool is not; see dxf_bench_files.h):
//   ezdxf       - 500,000 entities of an R2000 drawing written by ezdxf, about 130 MB;
//   ezdxf CR LF - the same drawing with CR LF line ends;
//   potrace     - potrace's drawing of a traced 10000 x 10000 picture, POLYLINEs of about
//                 405,000 bulged VERTEXes, about 25 MB.
// For each file: a cold first read (the file's pages dropped from the page cache before it), then
// the median of the warm reads, each with this thread's processor time for a machine that other
// programs share, beside the target. Memory: what the records hold, and the growth of the
// process's own resident memory (heap, not the mapped file) at the end of the cold read and at its
// peak; the mapped file's resident pages are printed apart, as the system may drop them at will.
// Beside them in the same run: a bare loop over the same mapped text that reads the lines and the
// numbers in them and nothing more (median of the runs), and where installed dxflib (a small
// program against it reading with callbacks that do nothing) and ezdxf's readfile, each in its
// own process, with the ratios.
// Then the whole milling open of the first drawing, step by step: the read, the order along a
// short tool travel (OrderEntitiesByColour), the program written (into a temporary file that
// takes its name once on the disk) and loaded as the toolpath by the G-code reader; then whole,
// as the program runs it once its settings are confirmed (ReadDxf), which the target is set
// against. Each the cold open first, then the median of the further ones.
// The machine's load is printed at the start and at the end.
//
//   dxf_read_bench [--dir FOLDER] [--runs R] [--entities N] [--side S] [--open-runs R]
//                  [--tools 0|1] [--tool-runs T] [--g5 0|1]
// --g5 0 turns the conversion setting off that writes cubic splines as G5 curves (on by default).
// The drawings are kept in the folder (default /tmp/vorblen_dxf_read_bench) for later runs.

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench_document.h"
#include "bench_support.h"
#include "common/files/file_replace.h"
#include "common/files/regular_file.h"
#include "common/frame/escape_key.h"
#include "document/drawing/colour_map.h"
#include "document/drawing/entity_path.h"
#include "document/layers/layer_table.h"
#include "document/seams/toolpath_services.h"
#include "dxf_bench_files.h"
#include "dxf_bench_tools.h"
#include "outline_tools.h"
#include "toolpath/dxf/dxf_reader.h"
#include "toolpath/dxf/read_dxf.h"
#include "toolpath/model/toolpath.h"

namespace {

// The file mapped for reading, as the program maps a drawing it opens: read once from its start.
class TMappedFile {
 public:
  explicit TMappedFile(const std::string& path) {
    const int fd = OpenRegularFile(path, false);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
      void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        madvise(p, static_cast<size_t>(st.st_size), MADV_SEQUENTIAL);
        Data = static_cast<const char*>(p);
        Size = static_cast<size_t>(st.st_size);
      }
    }
    close(fd);
  }
  ~TMappedFile() {
    if (Data) munmap(const_cast<char*>(Data), Size);
  }
  TMappedFile(const TMappedFile&) = delete;
  TMappedFile& operator=(const TMappedFile&) = delete;

  const char* Data = nullptr;
  size_t Size = 0;
};

struct TDrawing {
  std::string Name, Path;
  double TargetSeconds = 0;
};

// The settings the milling open reads a drawing with: the conversion settings in force and the
// machine's steps; the progress call polls Esc every 10000 lines as the program's does (which also
// shows the count on the status bar).
TDxfReadSettings MillingSettings() {
  TDxfReadSettings s;
  s.Inches = XOptions.IsDxfInches != 0;
  s.ContourMode = false;
  s.UseG5 = XOptions.IsDxfG5 != 0;
  s.StepX = std::max(1, gToolpath.StepMkmX);
  s.StepY = std::max(1, gToolpath.StepMkmY);
  s.Progress = [](int) { return !IsEscPressed(); };
  return s;
}

// The share of the file's pages in the page cache: a cold read starts near 0 (a folder in memory,
// such as tmpfs, keeps them all whatever is dropped).
double CachedShare(const std::string& path) {
  const TMappedFile file(path);
  if (!file.Data) return 0;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> in((file.Size + page - 1) / page);
  if (mincore(const_cast<char*>(file.Data), file.Size, in.data()) != 0) return 0;
  size_t cached = 0;
  for (const unsigned char c : in) cached += c & 1;
  return static_cast<double>(cached) / static_cast<double>(in.size());
}

struct TReadRun {
  int Code = -1;
  double CachedShare = 1;  // of the file's pages, when the read began
  double Seconds = 0, Cpu = 0;
  size_t Records = 0, Vertices = 0;
  double RecordsMiB = 0;    // the records' own memory, vectors as allocated
  double OwnGrowthMiB = 0;  // the process's own resident memory, after the read less before
  double OwnPeakMiB = 0;    // the high-water mark's growth less the file's pages
  double FilePagesMiB = 0;  // the mapped file's pages made resident by the read
  TDxfReadReport Report;
};

double FilePagesMiB() { return ResidentMiB() - AnonResidentMiB(); }

// One read of the drawing into fresh records; the records are freed after the clock stops.
TReadRun ReadOnce(const std::string& path, bool cold) {
  if (cold) DropFromCache(path);
  malloc_trim(0);
  TReadRun r;
  r.CachedShare = CachedShare(path);
  const TDxfReadSettings settings = MillingSettings();
  const double own0 = AnonResidentMiB(), file0 = FilePagesMiB();
  ResetPeakMemory();
  const double peak0 = PeakMiB();
  const double c0 = ThreadSeconds();
  const TClock::time_point t0 = TClock::now();
  {
    TMappedFile file(path);
    std::vector<TDxf> records;
    r.Code = file.Data ? ReadDxfRecords(file.Data, file.Size, settings, records, r.Report) : -1;
    r.Seconds = Seconds(t0, TClock::now());
    r.Cpu = ThreadSeconds() - c0;
    r.OwnGrowthMiB = AnonResidentMiB() - own0;
    r.FilePagesMiB = FilePagesMiB() - file0;
    r.OwnPeakMiB = PeakMiB() - peak0 - r.FilePagesMiB;
    r.Records = records.size();
    size_t bytes = records.capacity() * sizeof(TDxf);
    for (const TDxf& e : records) {
      r.Vertices += e.Vertices.size();
      bytes += e.Vertices.capacity() * sizeof(TDxfVx);
    }
    r.RecordsMiB = static_cast<double>(bytes) / (1024.0 * 1024.0);
  }
  return r;
}

void PrintReport(const TReadRun& r) {
  std::printf("  %zu records, %zu vertices in polylines", r.Records, r.Vertices);
  if (r.Report.InsUnits >= 0) std::printf(", $INSUNITS %d", r.Report.InsUnits);
  std::printf("; left out:");
  if (r.Report.Skipped.empty()) std::printf(" nothing");
  for (const auto& [type, count] : r.Report.Skipped) std::printf(" %s %d", type.c_str(), count);
  std::printf("\n");
}

void PrintTool(const char* tool, const std::optional<std::vector<TToolRun>>& runs, double ours,
               double ourPeak) {
  if (!runs) {
    std::printf("  %-14s failed\n", tool);
    return;
  }
  std::vector<double> call, whole;
  double peak = 0;
  for (const TToolRun& r : *runs) {
    call.push_back(r.CallSeconds);
    whole.push_back(r.Seconds);
    peak = std::max(peak, r.PeakMiB);
  }
  const double c = Median(call);
  std::printf("  %-14s %8.3f s (process %.3f s), its peak %.0f MiB", tool, c, Median(whole), peak);
  if (runs->back().Contours >= 0) std::printf(", %lld entities", runs->back().Contours);
  std::printf("; its time / ours %.1f, its peak / our own peak %.2f\n", c / ours,
              peak / std::max(1.0, ourPeak));
}

template <class TRun>
std::optional<std::vector<TToolRun>> RunRepeated(int runs, TRun run) {
  std::vector<TToolRun> r;
  for (int i = 0; i < runs; ++i) {
    const std::optional<TToolRun> one = run();
    if (!one) return std::nullopt;
    r.push_back(*one);
  }
  return r;
}

// The comparison tools of a run.
struct TTools {
  bool Run = true;
  int Runs = 1;
  std::string Ezdxf;  // its version, empty when it is not installed
  std::string Dir;    // where their answers go
};

// Reads the drawing cold and warm, runs the bare loop and the tools beside it. False when our
// read failed.
bool BenchDrawing(const TDrawing& d, int runs, const TTools& tools) {
  struct stat st {};
  stat(d.Path.c_str(), &st);
  std::printf("\n%s: %.1f MB (%s)\n", d.Name.c_str(), static_cast<double>(st.st_size) / 1e6,
              d.Path.c_str());
  const TReadRun cold = ReadOnce(d.Path, true);
  if (cold.Code != 0) {
    std::printf("  the read failed: code %d, line %d\n", cold.Code, cold.Report.Lines);
    return false;
  }
  PrintReport(cold);
  std::vector<double> warm, warmCpu;
  for (int i = 0; i < runs; ++i) {
    const TReadRun r = ReadOnce(d.Path, false);
    if (r.Code != 0) return false;
    warm.push_back(r.Seconds);
    warmCpu.push_back(r.Cpu);
  }
  const double median = Median(warm);
  std::printf(
      "  records        cold %.3f s (cpu %.3f s, %.0f%% of the file cached), warm median %.3f s "
      "(cpu %.3f s) of %d; target %.1f s: %s\n",
      cold.Seconds, cold.Cpu, 100 * cold.CachedShare, median, Median(warmCpu), runs,
      d.TargetSeconds, median <= d.TargetSeconds ? "met" : "MISSED");
  std::printf(
      "  memory         records hold %.0f MiB as allocated; own resident +%.0f MiB after "
      "the read, own peak +%.0f MiB; the file's mapped pages %.0f MiB (file %.0f MiB)\n",
      cold.RecordsMiB, cold.OwnGrowthMiB, cold.OwnPeakMiB, cold.FilePagesMiB,
      static_cast<double>(st.st_size) / (1024.0 * 1024.0));
  std::vector<double> bare;
  TBareLoopCount count;
  {
    TMappedFile file(d.Path);
    for (int i = 0; i < runs; ++i) {
      const TClock::time_point t0 = TClock::now();
      count = BareLoop(file.Data, file.Size);
      bare.push_back(Seconds(t0, TClock::now()));
    }
  }
  std::printf(
      "  bare loop      %8.3f s median (%zu pairs, %zu numbers, sum %.6g); ours / bare %.2f\n",
      Median(bare), count.Pairs, count.Numbers, count.Sum, median / Median(bare));
  if (!tools.Run) return true;
  if (DxflibReader().empty()) {
    std::printf("  dxflib         not installed (libdxflib-dev): skipped\n");
  } else {
    PrintTool(("dxflib " + DxflibVersion()).c_str(),
              RunRepeated(tools.Runs, [&] { return RunDxflib(d.Path, tools.Dir); }), median,
              cold.OwnPeakMiB);
  }
  if (tools.Ezdxf.empty()) {
    std::printf("  ezdxf          not installed (python3-ezdxf): skipped\n");
  } else {
    PrintTool(("ezdxf " + tools.Ezdxf).c_str(),
              RunRepeated(tools.Runs, [&] { return RunEzdxf(d.Path, tools.Dir); }), median,
              cold.OwnPeakMiB);
  }
  return true;
}

struct TOpenRun {
  int Code = -1;
  double Read = 0, Order = 0, Write = 0, Load = 0, Total = 0;
  double Cpu = 0;      // this thread's processor time for the read, order and write
  double LoadCpu = 0;  // every thread's processor time for the load, which runs workers
  double PeakMiB = 0;  // the process's high-water mark during the open
  size_t Records = 0;
  int Lines = 0, Commands = 0;
};

// The moves of the written program by their G word (G0, G1, G2 or G3, G5), counted once per line.
struct TProgramMix {
  size_t Lines = 0, Rapid = 0, Straight = 0, Arc = 0, Curve = 0;
};

TProgramMix CountMoves(const std::string& path) {
  TProgramMix m;
  TMappedFile file(path);
  const char* p = file.Data;
  const char* const stop = p ? p + file.Size : p;
  while (p < stop) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(stop - p)));
    const char* end = lf ? lf : stop;
    ++m.Lines;
    // The first G word of one digit on the line names its move.
    for (const char* g = p; g + 1 < end; ++g) {
      if (*g != 'G' || (g + 2 < end && g[2] >= '0' && g[2] <= '9')) continue;
      const char digit = g[1];
      if (digit == '0') ++m.Rapid;
      if (digit == '1') ++m.Straight;
      if (digit == '2' || digit == '3') ++m.Arc;
      if (digit == '5') ++m.Curve;
      if (digit == '0' || digit == '1' || digit == '2' || digit == '3' || digit == '5') break;
    }
    p = lf ? lf + 1 : stop;
  }
  return m;
}

// The program written as the milling open writes it: through a large buffer into a temporary
// file beside its name, which reaches the disk and then takes the name.
bool WriteProgram(std::vector<TDxf>& records, const std::string& path) {
  int code = -1;
  const bool written = ReplaceFile(path, [&](int fd) {
    const int own = dup(fd);
    std::FILE* f = own >= 0 ? fdopen(own, "wb") : nullptr;
    if (!f) {
      if (own >= 0) close(own);
      return false;
    }
    std::setvbuf(f, nullptr, _IOFBF, 1 << 20);
    code = WriteGCodeFromDxf(records, nullptr, f, false, nullptr);
    return std::fclose(f) == 0 && code == 0;
  });
  return written && code == 0;
}

// The milling open of the drawing: the read, the order, the program written (the records freed
// with it) and loaded as the toolpath.
TOpenRun OpenForMilling(const std::string& dxf, const std::string& tap, bool cold) {
  if (cold) DropFromCache(dxf);
  malloc_trim(0);
  TOpenRun r;
  const TDxfReadSettings settings = MillingSettings();
  ResetPeakMemory();
  const double c0 = ThreadSeconds();
  const TClock::time_point t0 = TClock::now();
  std::vector<TDxf> records;
  {
    TMappedFile file(dxf);
    TDxfReadReport report;
    r.Code = file.Data ? ReadDxfRecords(file.Data, file.Size, settings, records, report) : -1;
  }
  const TClock::time_point t1 = TClock::now();
  if (r.Code != 0) return r;
  r.Code = OrderEntitiesByColour(records, false, true);
  const TClock::time_point t2 = TClock::now();
  if (r.Code != 0) return r;
  if (!WriteProgram(records, tap)) {
    r.Code = -1;
    return r;
  }
  r.Records = records.size();  // with the connectors the writer added
  std::vector<TDxf>().swap(records);
  const TClock::time_point t3 = TClock::now();
  r.Cpu = ThreadSeconds() - c0;
  const double a0 = ProcessSeconds();
  int errorId = 0;
  r.Code = ToolpathServices().OpenMillToolpath(tap, errorId);
  const TClock::time_point t4 = TClock::now();
  r.LoadCpu = ProcessSeconds() - a0;
  r.PeakMiB = PeakMiB();
  r.Lines = gToolpath.LineCount;
  r.Commands = gToolpath.CmdCount();
  r.Read = Seconds(t0, t1);
  r.Order = Seconds(t1, t2);
  r.Write = Seconds(t2, t3);
  r.Load = Seconds(t3, t4);
  r.Total = Seconds(t0, t4);
  return r;
}

// The milling open as the program runs it once its settings are confirmed: ReadDxf with the
// program's name beside the drawing (read, colours, bounds and zero, order, write, load).
double OpenAsTheProgramDoes(const std::string& dxf, const std::string& tap, bool cold, int& code) {
  if (cold) DropFromCache(dxf);
  malloc_trim(0);
  TReadDxfOutput out;
  out.GCodePath = tap;
  out.UseG5 = XOptions.IsDxfG5 != 0;
  out.Sort = XOptions.IsDxfSort != 0;
  const TClock::time_point t0 = TClock::now();
  code = ReadDxf(dxf, out);
  return Seconds(t0, TClock::now());
}

bool BenchMillingOpen(const TDrawing& d, int runs, const std::string& dir) {
  constexpr double kTarget = 5.0;
  const std::string tap = dir + "/milling_open.tap";
  std::printf("\nwhole milling open of %s: read, order, write the program, load it\n",
              d.Name.c_str());
  std::vector<double> read, order, write, load, total, cpu, loadCpu;
  for (int i = 0; i <= runs; ++i) {
    const TOpenRun r = OpenForMilling(d.Path, tap, i == 0);
    if (r.Code != 0) {
      std::printf("  failed: code %d\n", r.Code);
      return false;
    }
    if (i == 0) {
      struct stat st {};
      stat(tap.c_str(), &st);
      const TProgramMix m = CountMoves(tap);
      std::printf(
          "  %zu records with connectors; program of %d lines (%.1f MB; lines with G0 %zu, "
          "G1 %zu, G2 or G3 %zu, G5 %zu), %d machine commands\n",
          r.Records, r.Lines, static_cast<double>(st.st_size) / 1e6, m.Rapid, m.Straight, m.Arc,
          m.Curve, r.Commands);
      std::printf(
          "  steps, cold    read %.3f s, order %.3f s, write %.3f s, load %.3f s: %.3f s; "
          "processor %.3f s before the load, %.3f s in the load (all threads); peak "
          "resident %.0f MiB\n",
          r.Read, r.Order, r.Write, r.Load, r.Total, r.Cpu, r.LoadCpu, r.PeakMiB);
      continue;
    }
    read.push_back(r.Read);
    order.push_back(r.Order);
    write.push_back(r.Write);
    load.push_back(r.Load);
    total.push_back(r.Total);
    cpu.push_back(r.Cpu);
    loadCpu.push_back(r.LoadCpu);
  }
  std::printf(
      "  steps, medians read %.3f s, order %.3f s, write %.3f s, load %.3f s: %.3f s of %d; "
      "processor %.3f s before the load, %.3f s in the load (all threads)\n",
      Median(read), Median(order), Median(write), Median(load), Median(total), runs, Median(cpu),
      Median(loadCpu));
  std::vector<double> whole;
  double cold = 0;
  for (int i = 0; i <= runs; ++i) {
    int code = 0;
    const double s = OpenAsTheProgramDoes(d.Path, tap, i == 0, code);
    if (code != 0) {
      std::printf("  ReadDxf failed: code %d\n", code);
      return false;
    }
    if (i == 0) {
      cold = s;
    } else {
      whole.push_back(s);
    }
  }
  const double median = Median(whole);
  std::printf(
      "  ReadDxf (the whole open as the program runs it) cold %.3f s, median %.3f s of %d; "
      "target %.1f s: %s\n",
      cold, median, runs, kTarget, median <= kTarget ? "met" : "MISSED");
  gToolpath.Reset(true, false);
  std::filesystem::remove(tap);
  return true;
}

void PrintLoad(const char* when) {
  std::ifstream in("/proc/loadavg");
  double a = 0, b = 0, c = 0;
  in >> a >> b >> c;
  std::printf("machine: %u cores, load average %.2f %.2f %.2f (1, 5, 15 min) %s\n",
              std::thread::hardware_concurrency(), a, b, c, when);
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = "/tmp/vorblen_dxf_read_bench";
  int runs = 5, entities = 500000, side = 10000, openRuns = 3, tools = 1, toolRuns = 1, g5 = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    const char* v = argv[i + 1];
    if (a == "--dir") dir = v;
    if (a == "--runs") runs = std::max(1, std::atoi(v));
    if (a == "--entities") entities = std::max(1, std::atoi(v));
    if (a == "--side") side = std::max(16, std::atoi(v));
    if (a == "--open-runs") openRuns = std::max(1, std::atoi(v));
    if (a == "--tools") tools = std::atoi(v);
    if (a == "--tool-runs") toolRuns = std::max(1, std::atoi(v));
    if (a == "--g5") g5 = std::atoi(v);
  }
  std::filesystem::create_directories(dir);
  TBenchHome home(dir);
  ResetLayers();
  XOptions.Mode = MD_MILL;
  XOptions.IsDxfG5 = g5 != 0;
  gToolpath.Reset(true, false);
  PrintLoad("at the start");

  std::vector<TDrawing> drawings;
  const std::string ezdxf = EzdxfVersion(dir);
  if (ezdxf.empty()) {
    std::printf("ezdxf for /usr/bin/python3 not installed (python3-ezdxf): its drawings skipped\n");
  } else if (const std::string lf = MakeEzdxfDrawing(dir, ezdxf, entities); !lf.empty()) {
    drawings.push_back({"ezdxf LF", lf, 1.5});
    const std::string crlf = MakeCrLfCopy(lf);
    if (crlf.empty()) {
      std::printf("the CR LF copy could not be written: skipped\n");
    } else {
      drawings.push_back({"ezdxf CR LF", crlf, 1.5});
    }
  }
  // The version line goes on with the copyright: "potrace 1.16. Copyright ...".
  std::string potrace = PotraceVersion(dir);
  potrace = potrace.substr(0, potrace.find(". "));
  if (potrace.empty()) {
    std::printf("potrace not installed: its drawing skipped\n");
  } else if (const std::string path = MakePotraceDrawing(dir, potrace, side); !path.empty()) {
    drawings.push_back({"potrace", path, 0.3});
  }
  std::printf(
      "tools: %s; %s; dxflib reader %s\n", ezdxf.empty() ? "no ezdxf" : ("ezdxf " + ezdxf).c_str(),
      potrace.empty() ? "no potrace" : potrace.c_str(),
      DxflibReader().empty() ? "not built" : ("built against dxflib " + DxflibVersion()).c_str());

  bool ok = true;
  const TTools comparison{tools != 0, toolRuns, ezdxf, dir};
  for (const TDrawing& d : drawings) ok = BenchDrawing(d, runs, comparison) && ok;
  if (!drawings.empty()) ok = BenchMillingOpen(drawings.front(), openRuns, dir) && ok;
  std::printf("\n");
  PrintLoad("at the end");
  return ok ? 0 : 1;
}
