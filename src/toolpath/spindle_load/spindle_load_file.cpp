/*
 * Saves the spindle-load record of a toolpath and loads it back. Saving takes a snapshot of
 * gSpindleLoad, encodes the header and writes the samples in batches to the descriptor that
 * ReplaceFile supplies. Loading drops the current record, opens one of two candidate files, checks
 * header, size and samples in ReadRecord, and hands the samples to gSpindleLoad.Install only when
 * all checks pass. Encoder and decoder share fixed byte offsets, so they must change together.
 */
#include "toolpath/spindle_load/spindle_load_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "common/files/data_folder.h"
#include "common/files/file_replace.h"
#include "common/files/le_bytes.h"
#include "common/files/path_names.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/frame/write_failure.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/seams/toolpath_services.h"
#include "common/files/regular_file.h"

namespace {

constexpr int STR_WRITING_SPNDA = 1024;       // "Writing spindle current to file..."
constexpr int STR_SPNDA_STEPS_DIFFER = 348;   // drive steps in the file differ from the options
constexpr int STR_SPNDA_HEADER_ERROR = 1135;  // "Error reading spindle current file header"
constexpr char kExt[] = ".adat";
constexpr size_t kSampleBytes = sizeof(TSpndA);
// Samples written or read per call.
constexpr size_t kBatch = 1 << 16;

using TFileCloser = int (*)(std::FILE*);
using TFile = std::unique_ptr<std::FILE, TFileCloser>;

// Fills 12 bytes at p, while callers advance by kSampleBytes, so a change to TSpndA's fields must
// be carried into this function and GetSample.
void PutSample(uint8_t* p, const TSpndA& a) {
  PutLe32(p, a.Cmd);
  PutLe32(p + 4, a.Pos);
  PutLe32(p + 8, a.AxisLoad);
}

TSpndA GetSample(const uint8_t* p) { return {GetLe32(p), GetLe32(p + 4), GetLeU32(p + 8)}; }

// A single write may take fewer bytes than asked, so the loop goes on from where it stopped. An
// interrupted call is retried; a zero or other negative result counts as failure.
bool WriteAll(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    const ssize_t done = ::write(fd, p, n);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    p += done;
    n -= static_cast<size_t>(done);
  }
  return true;
}

bool WriteRecord(int fd, const TSpndAFileHeader& h, const std::vector<TSpndA>& samples) {
  const auto header = EncodeSpndAHeader(h);
  if (!WriteAll(fd, header.data(), header.size())) return false;
  std::vector<uint8_t> buf(kBatch * kSampleBytes);
  for (size_t i = 0; i < samples.size(); i += kBatch) {
    // The last batch may be partial: 70000 samples go out as 65536 and then 4464.
    const size_t n = std::min(kBatch, samples.size() - i);
    for (size_t k = 0; k < n; ++k) PutSample(buf.data() + k * kSampleBytes, samples[i + k]);
    if (!WriteAll(fd, buf.data(), n * kSampleBytes)) return false;
  }
  return true;
}

// Formats the three step lengths for the warning, 16 units to 1.000: a stored 160 shows as 10.000.
std::string StepsText(const std::array<int32_t, 3>& s) {
  constexpr double kMkmPerUnit = 0.0625;
  return FormatF("X=%.3lf, Y=%.3lf, Z=%.3lf", s[0] * kMkmPerUnit, s[1] * kMkmPerUnit,
                 s[2] * kMkmPerUnit);
}

void ShowHeaderError(const std::string& path) {
  ErrorWinStr(FormatF(LoadStr(STR_SPNDA_HEADER_ERROR).c_str(), path.c_str()), STR_CAPTION_ERROR);
}

// Leaves in path the name tried last, so a later header error names the file that was really read.
// When neither opens, the returned pointer is null.
TFile OpenRecordFile(const std::string& toolpathPath, std::string& path) {
  path = SpindleLoadDataFile(toolpathPath);
  TFile f(OpenRegularFileStream(path), std::fclose);
  if (f) return f;
  path = SpindleLoadSideFile(toolpathPath);
  return TFile(OpenRegularFileStream(path), std::fclose);
}

// Counts from the current position, so after the header is read it gives the bytes left for
// samples. The -1 of a failure is below any valid sample size, so ReadRecord then ends silently.
int64_t RemainingBytes(std::FILE* f) {
  struct stat st {};
  if (fstat(fileno(f), &st) != 0) return -1;
  const long at = std::ftell(f);
  return at < 0 ? -1 : static_cast<int64_t>(st.st_size) - at;
}

// The samples must describe the program loaded: known axes and commands, in the order milled.
bool AreSamplesSound(const std::vector<TSpndA>& samples, int32_t cmdCount) {
  // Starting at 0 also rejects a negative first command. Equal neighbours pass, since one command
  // may have several samples.
  int32_t prev = 0;
  for (const TSpndA& a : samples) {
    if (a.Axis() > 2 || a.Cmd < prev || a.Cmd >= cmdCount) return false;
    prev = a.Cmd;
  }
  return true;
}

// Silent ends the load without a message, while HeaderError and StepsDiffer each lead to their
// own.
enum class TRead { Ok, Silent, HeaderError, StepsDiffer };

TRead ReadRecord(std::FILE* f, TSpndAFileHeader& h, std::vector<TSpndA>& samples) {
  uint8_t header[SPNDA_HEADER_SIZE];
  if (std::fread(header, 1, sizeof header, f) != sizeof header) return TRead::HeaderError;
  h = DecodeSpndAHeader(header);
  // Size and magic come first, because the other fields mean nothing in a file of another kind.
  if (h.HeaderSize != SPNDA_HEADER_SIZE || h.Magic != SPNDA_FILE_MAGIC) return TRead::HeaderError;
  // h is already filled here, so the caller can show the file's step lengths beside those of the
  // options.
  if (h.StepLen != TSpindleLoad::OptionStepLens()) return TRead::StepsDiffer;
  const int32_t cmdCount = ToolpathServices().GetToolpathCmdCount();
  if (h.CmdCount != cmdCount || h.Count < 0) return TRead::HeaderError;
  // A file shorter than its count says is cut off: nothing is taken and nothing said.
  const int64_t bytes = static_cast<int64_t>(h.Count) * static_cast<int64_t>(kSampleBytes);
  // Checked before the resize, so a damaged, huge count cannot cause an allocation larger than the
  // file justifies.
  if (RemainingBytes(f) < bytes) return TRead::Silent;
  samples.resize(static_cast<size_t>(h.Count));
  std::vector<uint8_t> buf(kBatch * kSampleBytes);
  for (size_t i = 0; i < samples.size(); i += kBatch) {
    const size_t n = std::min(kBatch, samples.size() - i);
    if (std::fread(buf.data(), kSampleBytes, n, f) != n) return TRead::Silent;
    for (size_t k = 0; k < n; ++k) samples[i + k] = GetSample(buf.data() + k * kSampleBytes);
  }
  if (std::ferror(f)) return TRead::Silent;
  return AreSamplesSound(samples, cmdCount) ? TRead::Ok : TRead::HeaderError;
}

}  // namespace

std::array<uint8_t, SPNDA_HEADER_SIZE> EncodeSpndAHeader(const TSpndAFileHeader& h) {
  // Zero-filling covers the bytes no field is written to: 36 to 39, which put the double at offset
  // 40, and 48 to 63.
  std::array<uint8_t, SPNDA_HEADER_SIZE> b{};
  PutLe32(&b[0], h.Magic);
  PutLe32(&b[4], h.HeaderSize);
  PutLe32(&b[8], h.Count);
  PutLe32(&b[12], h.CmdCount);
  PutLe32(&b[16], h.Base);
  PutLe32(&b[20], h.Ref);
  for (size_t i = 0; i < 3; ++i) PutLe32(&b[24 + 4 * i], h.StepLen[i]);
  PutLeDouble(&b[40], h.LengthMm);
  return b;
}

TSpndAFileHeader DecodeSpndAHeader(const uint8_t* b) {
  TSpndAFileHeader h;
  h.Magic = GetLe32(b);
  h.HeaderSize = GetLe32(b + 4);
  h.Count = GetLe32(b + 8);
  h.CmdCount = GetLe32(b + 12);
  h.Base = GetLe32(b + 16);
  h.Ref = GetLe32(b + 20);
  for (size_t i = 0; i < 3; ++i) h.StepLen[i] = GetLe32(b + 24 + 4 * i);
  h.LengthMm = GetLeDouble(b + 40);
  return h;
}

std::string SpindleLoadDataFile(const std::string& toolpathPath) {
  std::string name = GetFileNameExt(toolpathPath);
  ReplaceFileExt(name, kExt);
  return GetDataPath(name);
}

std::string SpindleLoadSideFile(const std::string& toolpathPath) {
  std::string path = toolpathPath;
  ReplaceFileExt(path, kExt);
  return path;
}

bool SaveSpindleLoadFile(const std::string& toolpathPath) {
  TSpindleLoadSnapshot s = gSpindleLoad.Snapshot();
  // Having nothing to save counts as success, and a file already on disk stays as it is.
  if (!s.Exists || s.Samples.empty()) return true;
  Ui().SetStatusText(LoadStr(STR_WRITING_SPNDA));
  TSpndAFileHeader h;
  h.Count = static_cast<int32_t>(s.Samples.size());
  h.CmdCount = ToolpathServices().GetToolpathCmdCount();
  h.Base = s.Base;
  h.Ref = s.Ref;
  h.StepLen = s.StepLen;
  h.LengthMm = ToolpathServices().GetToolpathLenMm();
  // A write that fails leaves the file of the last job whole.
  const std::string path = SpindleLoadDataFile(toolpathPath);
  if (ReplaceFile(path, [&](int fd) { return WriteRecord(fd, h, s.Samples); })) return true;
  // errno is read straight after the failure, before another call can overwrite it.
  ReportWriteFailure(path, errno);
  return false;
}

bool LoadSpindleLoadFile(const std::string& toolpathPath) {
  if (!TSpindleLoad::IsRecordingAllowed() || ToolpathServices().GetToolpathLineCount() <= 0)
    return false;
  // Comes after the checks above, so a call refused there keeps the current record. From here on,
  // a failed load leaves no record.
  gSpindleLoad.Drop();
  std::string path;
  TFile f = OpenRecordFile(toolpathPath, path);
  if (!f) return false;
  TSpndAFileHeader h;
  std::vector<TSpndA> samples;
  const TRead r = ReadRecord(f.get(), h, samples);
  // Closes the file before any message is shown; the samples are already in memory.
  f.reset();
  switch (r) {
    // Install has the last word: its result is returned as this function's own.
    case TRead::Ok: return gSpindleLoad.Install(std::move(samples), h.Base);
    case TRead::HeaderError: ShowHeaderError(path); return false;
    case TRead::StepsDiffer:
      ErrorWinStr(FormatF(LoadStr(STR_SPNDA_STEPS_DIFFER).c_str(), StepsText(h.StepLen).c_str(),
                          StepsText(TSpindleLoad::OptionStepLens()).c_str()),
                  STR_CAPTION_WARNING);
      return false;
    case TRead::Silent: return false;
  }
  return false;
}
