// Clipboard benchmark: Copy of a whole 10000 x 10000 layer selection to the clipboard as the
// program's BMP, and Paste of it back into a layout as a new layer, as the Edit commands run
// them (the clipboard an in-memory one that keeps what it is given, as the system clipboard's
// own copy):
//   cold  the layer's picture dropped from the page cache before the copy;
//   warm  its pages already read.
// Each figure is the median over the runs, with the peak resident memory of the phase as the
// number of copies of the picture it is over what was resident before it. "paste" counts until
// the new layer is loaded, its working picture included; "take" is the clipboard's share of
// it: the picture read from the clipboard, checked and written to the new layer's file.
// The digests of what the first paste left (the pasted layer's files, its place, thumbnail and
// picture contour) show whether a change to Paste still makes the same. "phases" then takes a
// paste apart, each step as Paste runs it on the pasted layer's own files, with its time and
// the copies resident after it (and its peak) over before the first:
// clipboard bytes, their file, the layer's picture file and its mapping, the working picture's
// copy, mapping and offset code, the halftone, the grey levels of the dots, the thumbnail, the
// undo copy and the picture contour with its outline, which the end of the paste builds.
//
//   clipboard_bench [--size N] [--runs R] [--dir FOLDER]

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_document.h"
#include "bench_support.h"
#include "common/options/options_record.h"
#include "document/clipboard/clip_bmp.h"
#include "document/clipboard/clip_state.h"
#include "document/clipboard/copy_selection.h"
#include "document/clipboard/paste_clipboard.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "document/seams/trace_services.h"
#include "document/undo/undo_record.h"
#include "raster/halftone/make_halftone.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_copy_file.h"
#include "raster/pictures/merge_masked_image.h"
#include "shell/frame_doc_services.h"
#include "support/fake_clipboard.h"
#include "support/fake_layout_view_frame.h"
#include "trace/workpiece/pict_contour.h"
#include "trace/workpiece/pict_contour_driver.h"

namespace {

struct TPhase {
  std::vector<double> Times, Copies;
  double Cold = 0, ColdCopies = 0;
};

// One step of a paste: its seconds, and the copies of the picture resident after it and at
// its peak, over what was resident before the paste began.
struct TStep {
  const char* Name;
  double Time = 0, After = 0, Peak = 0;
};

// Paste's steps one by one on the layer's files: returns false when one fails.
bool TakePasteApart(TFakeClipboard& clipboard, TLayer& layer, const std::string& dir,
                    double pictureMiB, bool cold, std::vector<TStep>& steps) {
  const std::string pasted = dir + "/phase.bmp", undo = dir + "/phase_undo.bmp";
  const double base = ResidentMiB();
  TImgBuf& img = layer.Img;
  TImgBuf& work = layer.WorkImg;
  work.IsOffsetCoded = 1;
  std::vector<uint8_t> bytes;
  TBmpInfo info;
  TPictContour contour;
  const auto step = [&](const char* name, const auto& body) {
    ResetPeakMemory();
    const auto a = TClock::now();
    const bool ok = body();
    const auto b = TClock::now();
    steps.push_back({name, Seconds(a, b), (ResidentMiB() - base) / pictureMiB,
                     (PeakMiB() - base) / pictureMiB});
    return ok;
  };
  int error = 0;
  const bool ok =
      step("clipboard bytes",
           [&] {
             return clipboard.Get(CLIP_MIME_BMP, bytes) && CheckClipBmp(bytes, info, error);
           }) &&
      step("bytes to file",
           [&] {
             const bool written = WriteClipBmpFile(bytes, info, {}, pasted);
             std::vector<uint8_t>().swap(bytes);
             return written;
           }) &&
      (!cold || (DropFromCache(pasted), true)) &&
      step("layer file + map",
           [&] {
             return CopyWorkingFile(pasted, layer.ImgPath) && MapLyrFile(img, layer.ImgPath);
           }) &&
      step("work copy+map+code", [&] { return CopyImgBufToFile(work, img, layer.WorkImgPath); }) &&
      step("halftone", [&] { return MakeHalftone(layer.Material, work, nullptr) != 0; }) &&
      step("dot levels", [&] { return MergeMaskedImage(img, work, nullptr) != 0; }) &&
      step("thumbnail", [&] { return layer.MakeThumbnail(); }) &&
      step("undo copy", [&] { return CopyUndoFile(layer.ImgPath, undo); }) &&
      step("picture contour", [&] {
        if (!MakePictContour(layer.Slot, contour)) return false;
        BuildPictOutline(contour, 1.0);
        return true;
      });
  work.AttachFile(nullptr);
  img.AttachFile(nullptr);
  for (const std::string& f : {pasted, undo, layer.WorkImgPath}) std::filesystem::remove(f);
  return ok;
}

// FNV-1a over the bytes.
uint64_t Digest(uint64_t digest, const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) digest = (digest ^ p[i]) * 1099511628211ull;
  return digest;
}

uint64_t FileDigest(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> buf(1 << 20);
  uint64_t digest = 14695981039346656037ull;
  while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0)
    digest = Digest(digest, reinterpret_cast<const uint8_t*>(buf.data()),
                    static_cast<size_t>(in.gcount()));
  return digest;
}

template <class T>
uint64_t VectorDigest(uint64_t digest, const std::vector<T>& v) {
  return Digest(digest, reinterpret_cast<const uint8_t*>(v.data()), v.size() * sizeof(T));
}

// The pasted layer's files (its picture, working copy, dots and undo copy), its place and
// thumbnail, and its picture contour with the outline.
void PrintPastedDigest(const TLayer& l) {
  const int32_t place[] = {l.X, l.Y, l.SrcOfsX, l.SrcOfsY, l.ThumbW, l.ThumbH};
  uint64_t state =
      Digest(14695981039346656037ull, reinterpret_cast<const uint8_t*>(place), sizeof place);
  state = VectorDigest(state, l.Thumbnail);
  const TPictContour& pc = PictContourDriver().Contour();
  const TRect& m = pc.Margin;
  const int32_t margin[] = {m.left, m.top, m.right, m.bottom};
  uint64_t contour =
      Digest(14695981039346656037ull, reinterpret_cast<const uint8_t*>(margin), sizeof margin);
  contour = VectorDigest(VectorDigest(VectorDigest(contour, pc.Contour), pc.Sides),
                         PictContourDriver().Outline());
  std::printf(
      "pasted digests: picture %016llx, copy %016llx, dots %016llx, undo %016llx, "
      "place+thumbnail %016llx, contour %016llx (%zu points)\n",
      static_cast<unsigned long long>(FileDigest(l.SrcPath)),
      static_cast<unsigned long long>(FileDigest(l.ImgPath)),
      static_cast<unsigned long long>(FileDigest(l.WorkImgPath)),
      static_cast<unsigned long long>(FileDigest(GetUndoSlot(l.Slot).UndoImgPath)),
      static_cast<unsigned long long>(state), static_cast<unsigned long long>(contour),
      pc.Contour.size());
}

void ReportSteps(const char* name, const std::vector<TStep>& steps) {
  double total = 0;
  for (const TStep& s : steps) {
    std::printf("  %-5s %-20s %.3f s, %.2f copies after, peak %.2f\n", name, s.Name, s.Time,
                s.After, s.Peak);
    total += s.Time;
  }
  std::printf("  %-5s %-20s %.3f s\n", name, "total", total);
}

void Report(const char* name, const TPhase& p, double pictureMiB) {
  std::printf("%-6s cold %.3f s (%.2f copies), warm median %.3f s (%.2f copies); picture %.0f MiB\n",
              name, p.Cold, p.ColdCopies, Median(p.Times), Median(p.Copies), pictureMiB);
}

}  // namespace

int main(int argc, char** argv) {
  int size = 10000, runs = 5;
  std::string dir = "/tmp/vorblen_clipboard_bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--size") size = std::atoi(argv[i + 1]);
    else if (a == "--runs") runs = std::atoi(argv[i + 1]);
    else if (a == "--dir") dir = argv[i + 1];
  }
  TBenchDocument bench(dir);
  // The undo files' names, as the main frame gives them when it makes the document.
  gUndo.InitNames(true);
  TFakeMainFrame& frame = bench.Frame;
  TFakeClipboard clipboard;
  TFrameDocServices docServices{TFrameDocServices::THooks{}};
  gDocumentServices = &docServices;
  // Paste into a layout shows the layout view first, as the main frame does.
  const TFakeLayoutViewFrame layoutView(frame);

  const std::string source = dir + "/source.bmp";
  const TPhoto photo(size, size);
  if (!WriteBmp(source, size, size, [&](int y, uint8_t* r) { photo.Row(y, r); })) {
    std::fprintf(stderr, "cannot write %s\n", source.c_str());
    return 1;
  }
  ResetLayers();
  gLayers->IsLayout = 1;
  gLayers->LayoutPath = dir + "/plate.kwl";
  const int slot = gLayers->NewLyr(0, LF_RASTER);
  gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true);
  TLayer& layer = gLayers->GetLyr(slot);
  layer.Flags |= LF_VISIBLE;
  layer.Name = "photo";
  layer.Material.SetDefaultMaterial(false, XOptions);
  layer.Material.CpStep = 1600;
  layer.ImgPath = dir + "/layer.bmp";
  if (!CopyFile(source, layer.ImgPath) || !MapLyrFile(layer.Img, layer.ImgPath)) {
    std::fprintf(stderr, "cannot map the layer's picture\n");
    return 1;
  }
  frame.SelectionRect = {0, 0, size, size};
  frame.SelectionLayer = slot;
  const double pictureMiB = static_cast<double>(size) * size / 1048576.0;
  std::printf("copy and paste of %d x %d pixels, %d runs\n", size, size, runs);

  TPhase copy, take, paste;
  for (int run = 0; run <= runs; ++run) {
    clipboard.Items.clear();
    ResetClipState();
    // The copy is made in the layer's own view; the paste shows the layout.
    frame.LayoutView = false;
    if (run == 0) DropFromCache(layer.ImgPath);
    double base = ResidentMiB();
    ResetPeakMemory();
    auto a = TClock::now();
    if (!CopySelection(57634, -1, CLIP_COPY)) {
      std::fprintf(stderr, "the copy failed\n");
      return 1;
    }
    auto b = TClock::now();
    const double copyCopies = (PeakMiB() - base) / pictureMiB;

    base = ResidentMiB();
    ResetPeakMemory();
    auto t0 = TClock::now();
    {
      std::vector<uint8_t> bytes;
      TBmpInfo info;
      int error = 0;
      if (!clipboard.Get(CLIP_MIME_BMP, bytes) || !CheckClipBmp(bytes, info, error) ||
          !WriteClipBmpFile(bytes, info, {}, dir + "/taken.bmp")) {
        std::fprintf(stderr, "taking the picture failed\n");
        return 1;
      }
    }
    auto t1 = TClock::now();
    const double takeCopies = (PeakMiB() - base) / pictureMiB;
    std::filesystem::remove(dir + "/taken.bmp");

    gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true);
    // A trace that switching layers started is no share of the paste.
    TraceServices().StopTraceCalc();
    base = ResidentMiB();
    ResetPeakMemory();
    auto c = TClock::now();
    if (!PasteFromClipboard()) {
      std::fprintf(stderr, "the paste failed\n");
      return 1;
    }
    auto d = TClock::now();
    const double pasteCopies = (PeakMiB() - base) / pictureMiB;
    // The pasted layer goes again, with its file, once the trace no longer reads it.
    TraceServices().StopTraceCalc();
    const int pasted = gLayers->CurSlot;
    if (run == 0) PrintPastedDigest(gLayers->GetLyr(pasted));
    const std::string pastedFile = gLayers->GetLyr(pasted).SrcPath;
    gLayers->DeleteLyrAt(gLayers->GetLyrPos(pasted), false);
    std::filesystem::remove(pastedFile);
    if (run == 0) {
      copy.Cold = Seconds(a, b);
      copy.ColdCopies = copyCopies;
      paste.Cold = Seconds(c, d);
      paste.ColdCopies = pasteCopies;
      take.Cold = Seconds(t0, t1);
      take.ColdCopies = takeCopies;
      continue;
    }
    copy.Times.push_back(Seconds(a, b));
    copy.Copies.push_back(copyCopies);
    paste.Times.push_back(Seconds(c, d));
    paste.Copies.push_back(pasteCopies);
    take.Times.push_back(Seconds(t0, t1));
    take.Copies.push_back(takeCopies);
  }
  Report("copy", copy, pictureMiB);
  Report("take", take, pictureMiB);
  Report("paste", paste, pictureMiB);

  // The steps on a scratch layer of the same material: the pasted layer is gone again.
  TLayer& scratch = gLayers->GetLyr(slot);
  const std::string imgPath = scratch.ImgPath, workPath = scratch.WorkImgPath;
  scratch.Img.AttachFile(nullptr);
  scratch.ImgPath = dir + "/phase_layer.bmp";
  scratch.WorkImgPath = dir + "/phase_work.bmp";
  std::printf("phases of a paste (copies over the resident memory before it):\n");
  for (const bool cold : {true, false}) {
    std::vector<TStep> steps;
    if (!TakePasteApart(clipboard, scratch, dir, pictureMiB, cold, steps)) {
      std::fprintf(stderr, "a step of the paste failed\n");
      return 1;
    }
    ReportSteps(cold ? "cold" : "warm", steps);
  }
  std::filesystem::remove(scratch.ImgPath);
  scratch.ImgPath = imgPath;
  scratch.WorkImgPath = workPath;
  gDocumentServices = nullptr;
  gDoc = nullptr;
  std::filesystem::remove_all(dir);
  return 0;
}
