#include <filesystem>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "common/files/populate_pages.h"
#include "document/stone_preview/stone_preview.h"
#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/img_file.h"
#include "raster/stone/stone_simulation.h"

namespace fs = std::filesystem;

namespace {

// A canvas cell is 4 x 4 pixels; the canvas has 2 more pixels each way.
constexpr int kCell = 4;
constexpr int kPhasesCombined = 3;
constexpr int kPhasesDots = 6;

std::function<void()> gSimulationHook;

class TPhaseRows {
 public:
  TPhaseRows(TStonePreview& p, int height) : P(p), Height(height) {}
  bool Row(int row) const {
    if (P.StopFlag.load(std::memory_order_relaxed)) return false;
    P.PartPercent.store(row * 100 / Height, std::memory_order_relaxed);
    return true;
  }
  void End() const {
    P.DonePhases.fetch_add(1, std::memory_order_relaxed);
    P.PartPercent.store(0, std::memory_order_relaxed);
  }

 private:
  TStonePreview& P;
  int Height;
};

// The empty canvas, written row by row.
bool WriteCanvas(TStonePreview& p, const std::string& path, int w, int h, const TImgBuf& tmpl) {
  auto file = TImgFile::Create(path);
  if (!file || !WriteBmpHeader8(*file, w, h, &tmpl)) return false;
  const std::vector<uint8_t> zeros(static_cast<size_t>(Bmp8Stride(w)), 0);
  const TPhaseRows phase(p, h);
  for (int y = 0; y < h; ++y) {
    if (!phase.Row(y) || !file->Write(zeros.data(), zeros.size())) return false;
  }
  phase.End();
  return true;
}

// Every dot of the picture goes to the middle of its canvas cell; with interlaced lines the
// dots of odd rows one column right, of even rows one left.
bool PlaceDots(TStonePreview& p, TImgBuf& picture, TImgBuf& canvas, bool interlaced) {
  std::vector<uint8_t> row(static_cast<size_t>(picture.Width));
  const TPhaseRows phase(p, picture.Height);
  for (int y = 0; y < picture.Height; ++y) {
    if (!phase.Row(y)) return false;
    picture.CopyRow(y, row.data(), false, true, 0, picture.Width);
    const int shift = !interlaced ? 0 : (y % 2 != 0 ? 1 : -1);
    uint8_t* out = canvas.Row(kCell * y + 3);
    for (int x = 0; x < picture.Width; ++x)
      if (const uint8_t v = row[static_cast<size_t>(x)]) out[kCell * x + 2 + shift] = v;
  }
  phase.End();
  return true;
}

bool MapWritable(TImgBuf& buf, const std::string& path, bool offsetCoded) {
  auto file = TImgFile::Open(path, true);
  if (!buf.AttachFile(file)) return false;
  // Every page is written by the phases: one call makes them all writable, where a fault on
  // each page would cost more than the work on it. A system without the call leaves the faults
  // to the writes.
  PopulateForWrite(buf.ViewBase, buf.ViewSize);
  // The copy carries the code of the file it was copied from: it is not coded again.
  buf.IsOffsetCoded = offsetCoded ? 1 : 0;
  return true;
}

int Simulate(TStonePreview& p, TImgBuf& picture) {
  const bool combined = p.IsCombined != 0;
  std::error_code ec;
  if (combined) {
    if (p.WorkImgPath.empty() || !fs::copy_file(p.WorkImgPath, p.FirstFile,
                                                fs::copy_options::overwrite_existing, ec))
      return 0;
  } else if (!WriteCanvas(p, p.FirstFile, kCell * picture.Width + 2, kCell * picture.Height + 2,
                          picture)) {
    return 0;
  }
  if (!fs::copy_file(p.FirstFile, p.SecondFile, fs::copy_options::overwrite_existing, ec))
    return 0;
  TImgBuf source(false);
  if (!MapWritable(source, p.FirstFile, combined)) return 0;
  if (combined) source.SetMask(picture.MaskBuf, picture.MaskOwner);
  if (!MapWritable(p.Preview, p.SecondFile, combined)) return 0;
  if (!combined && !PlaceDots(p, picture, source, p.AmpRaster == 1)) return 0;
  std::function<void()> hook;
  {
    std::lock_guard lock(p.Lock);
    hook = gSimulationHook;
  }
  if (hook) hook();
  TStoneSimParams params;
  params.GrainWidth = StoneGrainWidth(p.Quality);
  params.GrainStep = p.GrainStep;
  params.LevelMax = p.LevelMax;
  params.IsCombined = combined;
  params.IsInterlaced = p.AmpRaster == 1;
  params.StopFlag = &p.StopFlag;
  params.PartPercent = &p.PartPercent;
  params.DonePhases = &p.DonePhases;
  return SimulateStone(source, p.Preview, params);
}

}  // namespace

void SetStoneSimulationHook(std::function<void()> hook) {
  std::lock_guard lock(gStonePreview.Lock);
  gSimulationHook = std::move(hook);
}

int RunStonePreview(TStonePreview& p) {
  if (p.StopFlag.load() || !p.Layer) return 0;
  {
    std::lock_guard lock(p.Lock);
    p.TotalPhases = p.IsCombined ? kPhasesCombined : kPhasesDots;
  }
  p.DonePhases = 0;
  p.PartPercent = 0;
  int done = 0;
  if (p.Picture.Pixels) done = Simulate(p, p.Picture);
  if (!done) p.Preview.AttachFile(nullptr);
  std::error_code ec;
  fs::remove(p.FirstFile, ec);
  return done;
}
