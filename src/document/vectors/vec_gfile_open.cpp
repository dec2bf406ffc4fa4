/*
 * Decides whether a vector layer's G-code file, or the toolpath already in memory, can still
 * serve, and rewrites and reloads it when not. OpenVecGFile compares the loaded toolpath's
 * attribute block with the layer's present values; if they differ, RewriteVecGFile clips, writes
 * and reads back. The crop result then settles which slot owns the toolpath, what the listing
 * shows and which work time the layer gets. RefreshVecGFile goes through the same routine, first
 * to discard and then, outside the layout view, to build anew. Both work on the one shared
 * toolpath behind ToolpathServices.
 */
#include "document/vectors/vec_gfile_open.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "common/frame/main_frame.h"
#include "common/log/log.h"
#include "common/options/options_record.h"
#include "common/frame/state_queries.h"
#include "document/vectors/layer_gcode.h"
#include "document/layers/layer_table.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/path_clip_services.h"
#include "document/seams/scan_surface_services.h"
#include "document/seams/toolpath_services.h"
#include "document/seams/work_thread_services.h"

namespace {

// Files shorter than this hold no attribute line worth reading.
constexpr off_t kMinGFileSize = 10;

bool IsGFileUsable(const std::string& name) {
  struct stat st {};
  return stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= kMinGFileSize;
}

// Called with the base layer, so a repeat pass is compared and written with its base's point
// count, bounds and position. A layer without a path counts 0 points.
TVecGFileSource SourceOf(const TLayer& base, const TRect& selRect) {
  TVecGFileSource src;
  src.nPoints = base.VecPath ? static_cast<int32_t>(base.VecPath->points.size()) : 0;
  src.bounds = {base.VecX, base.VecY, base.VecW, base.VecH};
  src.pos = {base.X, base.Y};
  src.selRect = selRect;
  return src;
}

// Splits the 64-bit time into the two 32-bit halves that SetLyrFramesDirty joins again: 5000000000
// ms goes as low 705032704 and high 1.
void SetWorkTime(int slot, int64_t ms) {
  gLayers->SetLyrFramesDirty(slot, static_cast<int32_t>(static_cast<uint32_t>(ms)),
                             static_cast<int32_t>(ms >> 32));
}

void LogCrop(int crop, int changed, int slot, int baseSlot) {
  if (!IsLogOn()) return;
  char line[160];
  std::snprintf(line, sizeof line,
                "OpenVecGFile(): crop_res=%d, IsGFileChanged=%d, ilyr=%d, lyr_base.i_lyr=%d\n",
                crop, changed, slot, baseSlot);
  WorkThreadServices().LogUi(line);
}

// Writes the layer's path (clipped by the selection when it applies) and reads it back. The
// crop result; 0 leaves no file and no toolpath.
int RewriteVecGFile(TLayer& asked, const TLayer& base, const std::string& name, bool keepView,
                    bool clip, const TRect& selRect, bool& newlyLoaded) {
  IToolpathServices& s = ToolpathServices();
  s.ResetToolpath();
  // The old file goes first, so that an early return below leaves no outdated file to be taken for
  // current.
  std::remove(name.c_str());
  if (!keepView) asked.ResetVecView();
  if (!base.VecPath) return kCropNone;
  TVecPath clipped;
  const int crop =
      clip ? PathClipServices().ClipVecPathSel(base, selRect, &clipped) : kCropWholePath;
  if (crop != kCropClipped && crop != kCropWholePath) return crop;
  const TVecPath& path = crop == kCropClipped ? clipped : *base.VecPath;
  const TRectF b = GetVecPathBounds(path);
  const double step = s.GetToolpathMinStepMkm();
  // The path must exceed the toolpath's smallest step on at least one axis; a straight horizontal
  // line has no height but still passes by its width.
  if (b.width <= step && b.height <= step) return kCropNothing;
  // The file counts as made once it has also been read back; if either step fails, both the
  // toolpath and the file are dropped below.
  if (WriteVecGFile(path, name, SourceOf(base, selRect), crop, XOptions.DxfZff_Mkm) &&
      s.ReadToolpath(name, true, asked.Slot) == 0) {
    newlyLoaded = true;
    return crop;
  }
  s.ResetToolpath();
  std::remove(name.c_str());
  return kCropNone;
}

}  // namespace

int OpenVecGFile(int slot, bool force, bool discard, bool keepView, bool whole, int* changed) {
  TLayers& t = *gLayers;
  const int askedSlot = slot == -1 ? t.CurSlot : slot;
  if (askedSlot < 0 || askedSlot >= MAX_N_LAYERS) return kCropNone;
  TLayer& asked = t.GetLyr(askedSlot);
  // Path and file come from the base, while the saved view, the work time and the toolpath's
  // ownership belong to the asked slot.
  const int baseSlot = GetBaseLyr(askedSlot);
  if (baseSlot < 0 || baseSlot >= MAX_N_LAYERS) return kCropNone;
  const TLayer& base = t.GetLyr(baseSlot);
  if (!base.IsUsed() || !base.IsVector() || base.SrcPath.empty()) return kCropNone;

  IToolpathServices& s = ToolpathServices();
  const std::string name = MakeVecGFileName(base.SrcPath);
  if (discard) {
    s.ResetToolpath();
    std::remove(name.c_str());
    // The pair -1, -1 stores the work time as unknown, since no toolpath backs it any more.
    t.SetLyrFramesDirty(askedSlot, -1, -1);
    asked.ResetVecView();
    return kCropNothing;
  }

  // The selection cuts the path only in the layout view, where it is drawn over all layers.
  const bool selApplies = !IsSelectionEmpty() && IsStone() && !whole;
  const TRect selRect = gMainFrame ? gMainFrame->GetSelectionRect() : TRect{};
  const TVecGFileSource src = SourceOf(base, selRect);
  int crop = kCropNone;
  int isChanged = 1;
  bool newlyLoaded = false;
  bool keep = false;
  if (!force) {
    isChanged = 0;
    bool haveBlock = false;
    if (!IsGFileUsable(name)) {
      isChanged = 1;
    } else if (s.GetToolpathLineCount() > 0 && s.GetToolpathLyr() >= 0 &&
               GetBaseLyr(s.GetToolpathLyr()) == baseSlot) {
      // The toolpath in memory already belongs to this base, so its own block is checked without
      // reading the file again.
      haveBlock = IsGFileAttrValid(s.GetToolpathAttr());
      if (!haveBlock) isChanged = 1;
    } else if (s.ReadToolpath(name, false, askedSlot) != 0 ||
               !IsGFileAttrValid(s.GetToolpathAttr())) {
      s.ResetToolpath();
      isChanged = 1;
    } else {
      newlyLoaded = true;
      haveBlock = true;
    }
    if (haveBlock) {
      // No output path is passed, because judging the file takes just the crop result; the clipped
      // points are needed when rewriting.
      crop =
          selApplies ? PathClipServices().ClipVecPathSel(base, selRect, nullptr) : kCropWholePath;
      if (crop == kCropNone) return kCropNone;
      isChanged = IsVecGFileStale(s.GetToolpathAttr(), src, crop);
      keep = isChanged == 0;
    }
  }
  if (!keep) {
    // A toolpath read above is about to be replaced, so the flag starts over and is set again by a
    // successful read back.
    newlyLoaded = false;
    crop = RewriteVecGFile(asked, base, name, keepView, selApplies, selRect, newlyLoaded);
  }
  LogCrop(crop, isChanged, slot, baseSlot);

  if (crop == kCropClipped || crop == kCropWholePath) {
    // A kept toolpath may have been loaded for another slot of the same base. It then changes
    // owner and its time is calculated anew, which a toolpath read in this call skips.
    if (s.GetToolpathLyr() != askedSlot) {
      s.SetToolpathLyr(askedSlot);
      if (!newlyLoaded) s.CalcToolpathTime();
    }
    MillViewServices().RefreshListing(s.GetToolpathLineCount());
    SetWorkTime(askedSlot, s.GetToolpathTimeMs());
  } else {
    // With owner -1 the toolpath fails the ownership test above, so the next call goes back to the
    // file.
    s.SetToolpathLyr(-1);
    if (crop == kCropNothing)
      MillViewServices().RefreshListing(s.GetToolpathLineCount());
    else
      asked.ResetVecView();
    t.SetLyrFramesDirty(askedSlot, -1, -1);
  }
  if (changed) *changed = isChanged;
  return crop;
}

// Discards the file and toolpath before anything else. In the layout view it stops there and
// returns 1; elsewhere the layer is opened again. Nothing usable or a failed scan surface gives 0,
// while a layer with nothing to work still gives 1 with an empty toolpath.
int TLayer::RefreshVecGFile() {
  IToolpathServices& s = ToolpathServices();
  ResetVecView();
  SaveVecView(1);
  OpenVecGFile(Slot, true, true, false, false);
  if (IsStone()) {
    SaveVecView(1);
    return 1;
  }
  const bool scanPoints = ScanSurfaceServices().HasScanPoints();
  const int crop = OpenVecGFile(Slot, scanPoints != s.IsToolpathPrimaryList(), false, false, false);
  int res = 1;
  if (crop == kCropNone) {
    s.ResetToolpath();
    res = 0;
  } else if (crop == kCropNothing || s.GetToolpathLineCount() <= 0) {
    s.ResetToolpath();
  } else if (scanPoints && !ScanSurfaceServices().ApplyScanSurfToPath(Slot)) {
    s.ResetToolpath();
    res = 0;
  }
  SaveVecView(1);
  return res;
}
