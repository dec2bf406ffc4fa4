/*
 * Turns the current document into the bytes of a layout file and puts them on disk.
 * BuildLayoutFile picks a builder by XOptions.Mode; the builder fills record structures from the
 * layer table, the views and the caller's context, encodes them, and lets AppendLayoutRecord add
 * heads and strings. The header goes in front last, because the engraving record count is known
 * only after the layers have been walked. WriteLayoutFile hands the target over for replacement
 * only once all bytes exist.
 */
#include "document/layouts/layout_writer.h"

#include <unistd.h>

#include <cerrno>

#include "common/files/file_info.h"
#include "common/files/file_replace.h"
#include "common/files/path_names.h"
#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "document/layers/view_layer.h"
#include "document/layouts/layout_layer_record.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/toolpath_services.h"
#include "document/seams/view_services.h"

namespace {

constexpr double kDefaultCameraDistance = 300.0;

// The default Flags already hold version 3 in the top byte, 0x03000000, so the laser bit must be
// added with OR, giving 0x03000001; an assignment would lose the version.
TLayoutHeader MakeHeader(int32_t workMode, int32_t records, int32_t layerRecords) {
  TLayoutHeader h;
  h.WorkMode = workMode;
  h.NRecords = records;
  h.NLayerRecords = layerRecords;
  if (XOptions.IsLaserEngrave) h.Flags |= LAYOUT_FLAG_LASER;
  return h;
}

// Inserts at the front and moves the records up by 52 bytes, so it must run exactly once per file.
void AppendHeader(std::vector<uint8_t>& bytes, const TLayoutHeader& h) {
  uint8_t head[LAYOUT_HEADER_SIZE];
  EncodeLayoutHeader(h, head);
  bytes.insert(bytes.begin(), head, head + LAYOUT_HEADER_SIZE);
}

bool AppendLayer(std::vector<uint8_t>& out, const TLayoutLayer& rec, const TLayoutStrings& s) {
  uint8_t buf[LAYOUT_LAYER_SIZE];
  EncodeLayoutLayer(rec, buf);
  return AppendLayoutRecord(out, LAYOUT_REC_LAYER, buf, s);
}

bool BuildMill(const TLayoutContext& context, std::vector<uint8_t>& records) {
  uint8_t buf[LAYOUT_MILL_SIZE];
  EncodeLayoutMill(MakeMillRecord(context), buf);
  return AppendLayoutRecord(records, LAYOUT_REC_MILL, buf, {{LAYOUT_STR_PICTURE, context.DocPath}});
}

// Slot 0 must hold a used raster layer and supplies the flags, but the picture size comes from the
// current slot's layer and stays 0 by 0 when that one is unused or not raster. The file name and
// its size come from DocPath, not from a layer.
bool BuildRelief(const TLayoutContext& context, std::vector<uint8_t>& records) {
  if (!gLayers) return false;
  TLayer& first = gLayers->GetLyr(0);
  if (!first.IsUsed() || !first.IsRaster()) return false;
  TLayoutLayer rec;
  rec.Flags = first.Flags;
  rec.InsertPos = -1;
  rec.SrcSize = GetFileSize64(context.DocPath);
  const TLayer& cur = gLayers->GetLyr(gLayers->CurSlot);
  if (cur.IsUsed() && cur.IsRaster()) {
    rec.Width = cur.Img.Width;
    rec.Height = cur.Img.Height;
  }
  return AppendLayer(records, rec, {{LAYOUT_STR_PICTURE, context.DocPath}});
}

// The layer records in display order, then the workpiece record; the count of layer records.
bool BuildEngraving(const TLayoutContext& context, std::vector<uint8_t>& records, int& layers) {
  layers = 0;
  const bool nameOnly = gLayers && gLayers->IsLayout;
  if (gLayers && gLayers->HasLayers()) {
    for (int pos = 0; pos < gLayers->Count; ++pos) {
      const int slot = gLayers->Order[static_cast<size_t>(pos)];
      if (slot < 0 || slot >= MAX_N_LAYERS) continue;
      TLayer& layer = gLayers->GetLyr(slot);
      // Unused slots and placeholders get no record, so the count can be lower than Count: five
      // positions with one placeholder give four layer records. The header must therefore use the
      // counted number.
      if (!layer.IsUsed() || (layer.Flags & LF_PLACEHOLDER)) continue;
      TLayoutLayer rec;
      TLayoutStrings strings;
      LyrToLayoutRecord(rec, layer, &strings, -1, nameOnly);
      if (!AppendLayer(records, rec, strings)) return false;
      ++layers;
    }
  }
  uint8_t buf[LAYOUT_WORKPIECE_SIZE];
  EncodeLayoutWorkpiece(MakeWorkpieceRecord(context), buf);
  // The contour and Photoshop items are both listed even when there is no such file, so a
  // workpiece record has two strings, in this order.
  const std::string psd = gLayers ? gLayers->PsdPath : std::string();
  return AppendLayoutRecord(records, LAYOUT_REC_WORKPIECE, buf,
                            {{LAYOUT_STR_CONTOUR, LayoutName(context.ContourPath, nameOnly)},
                             {LAYOUT_STR_PSD, LayoutName(psd, nameOnly)}});
}

}  // namespace

// Without a layer table the fields taken from it keep their zero defaults, while the view and
// context fields are filled all the same.
TLayoutWorkpiece MakeWorkpieceRecord(const TLayoutContext& context) {
  TLayoutWorkpiece w;
  if (gLayers) {
    w.CurLayer = gLayers->CurSlot;
    w.SelMask = gLayers->SelMask;
    w.LockedMask = gLayers->LockedMask;
    w.PanelScroll = gLayers->PanelScroll;
    w.PsdWidth = gLayers->PsdWidth;
    w.PsdHeight = gLayers->PsdHeight;
    w.PsdStep = gLayers->PsdStep;
    w.ContourOfsX = gLayers->ContourOfsX;
    w.ContourOfsY = gLayers->ContourOfsY;
    w.PsdContourLeft = gLayers->ContourOrgX;
    w.PsdContourTop = gLayers->ContourOrgY;
  }
  // Before the view has shown a layer, the selection belongs to the layer it will show.
  w.SelLayer = GetViewLyr() == -1 ? GetViewLyrIndex() : GetViewLyr();
  w.SelRect = gMainFrame ? gMainFrame->GetSelectionRect() : TRect();
  w.LayoutView = IsStone() ? 1 : 0;
  IViewServices& view = ViewServices();
  w.Zoom = view.GetZoom();
  view.GetScrollPos(w.ScrollX, w.ScrollY);
  w.Width = context.StoneWidth;
  w.Height = context.StoneHeight;
  w.Shape = context.StoneShape;
  w.ZeroKind = context.ZeroKind;
  w.ZeroX = context.ZeroX;
  w.ZeroY = context.ZeroY;
  w.ScanGridSize = context.ScanGridSize;
  return w;
}

TLayoutMill MakeMillRecord(const TLayoutContext& context) {
  TLayoutMill m;
  m.FileLength = GetFileSize64(context.DocPath);
  IToolpathServices& toolpath = ToolpathServices();
  m.LineCount = toolpath.GetToolpathLineCount();
  toolpath.GetToolpathSelRange(m.SelFirst, m.SelLast);
  IMillViewServices& views = MillViewServices();
  // Without a main view the listing position stays 0, 0.
  if (views.HasMainView()) views.GetListingPos(m.ListTop, m.ListCursor);
  if (views.Has3DView()) {
    m.Camera = views.GetCamera3D();
  } else {
    // Replaces the record's all-zero camera with the type's own defaults, so that a distance and
    // the angles of preset 0 are stored even when no 3D view is open.
    m.Camera = TCamera3D{};
    m.Camera.Distance = kDefaultCameraDistance;
    views.SetPresetViewAngles(m.Camera, 0);
  }
  m.ScanGridOpen = context.ScanGridOpen;
  m.ScanGridValue = context.ScanGridValue;
  m.ShowScanSurface = context.ShowScanSurface;
  return m;
}

bool BuildLayoutFile(const TLayoutContext& context, std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::vector<uint8_t> records;
  TLayoutHeader h;
  bool ok = false;
  switch (XOptions.Mode) {
    case MD_MILL:
      ok = BuildMill(context, records);
      h = MakeHeader(MD_MILL, 1, 0);
      break;
    case MD_SURF:
      ok = BuildRelief(context, records);
      h = MakeHeader(MD_SURF, 1, 1);
      break;
    // Any mode other than milling or relief scanning is written as engraving. The workpiece record
    // is counted in NRecords but not in NLayerRecords: three layers give 4 and 3.
    default: {
      int layers = 0;
      ok = BuildEngraving(context, records, layers);
      h = MakeHeader(MD_ENGRAVE, layers + 1, layers);
      break;
    }
  }
  // bytes is still empty here; whatever a builder appended before it failed is in the local
  // records and is dropped with them.
  if (!ok) return false;
  bytes = std::move(records);
  AppendHeader(bytes, h);
  return true;
}

int WriteLayoutFile(const std::string& path, const TLayoutContext& context) {
  // A write-protected file stays as the user protected it.
  if (path.empty() || (FileExists(path) && access(path.c_str(), W_OK) != 0)) {
    // errno separates the two refusals, an empty path and a protected target, for a caller that
    // reports the reason.
    errno = path.empty() ? ENOENT : EACCES;
    return 0;
  }
  std::vector<uint8_t> bytes;
  if (!BuildLayoutFile(context, bytes)) return 0;
  // Building the string from an iterator range keeps the zero bytes that the binary records
  // contain.
  return ReplaceFileData(path, std::string(bytes.begin(), bytes.end())) ? 1 : 0;
}
