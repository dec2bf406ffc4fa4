#include "trace/workpiece/vec_outline.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/files/file_info.h"
#include "common/files/path_names.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ready_prompt.h"
#include "common/frame/ui_services.h"
#include "common/math/rounding.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_add.h"
#include "document/layers/layer_file_names.h"
#include "document/layers/layer_names.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/view_services.h"
#include "document/undo/undo_record.h"
#include "document/vectors/kvx_file.h"
#include "document/vectors/vector_path.h"
#include "raster/pictures/img_file.h"
#include "trace/raster/bmp_trace.h"

namespace {

constexpr int STR_PRESS_ESC = 253;           // " Press ESC to cancel..."
constexpr int STR_OUTLINE_SUFFIX = 654;      // "outline"
constexpr int MSG_OUTLINE_COUNTS = 733;      // "Number of contours: %d, number of points: %d"
constexpr int STR_MAKING_CONTOURS = 741;     // "Making contours"
constexpr int MSG_OUTLINE_NAMES_TAKEN = 61970;  // every name up to "..99.kvx" is taken
constexpr double kOutlineTolerance = 0.95;   // of a pixel
constexpr int kLastNameCounter = 99;
constexpr double kFinePerMkm = 16.0;

bool EndsWithNoCase(const std::string& s, const std::string& tail) {
  if (tail.size() > s.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) !=
        std::tolower(static_cast<unsigned char>(tail[i])))
      return false;
  return true;
}

// The name is taken when a layer bears the name it gives or a file is there: an operator's file
// is never written over.
bool IsNameTaken(const std::string& path) {
  std::string name;
  return FileExists(path) || (MakeNameFromPath(path, name) && FindLyrByName(name) >= 0);
}

// The vector file beside the picture's source file; empty when every name is taken.
std::string OutlineFileName(const TLayer& layer, std::string& lastTried) {
  std::string base = RemoveFileExt(layer.SrcPath);
  const std::string suffix = LoadStr(STR_OUTLINE_SUFFIX);
  if (!EndsWithNoCase(base, suffix)) base += "_" + suffix;
  std::string path = base + ".kvx";
  for (int n = 1; IsNameTaken(path); ++n) {
    if (n > kLastNameCounter) {
      lastTried = path;
      return {};
    }
    // Room for any int, so that no compiler sees the two digits cut short.
    char counter[12];
    std::snprintf(counter, sizeof counter, "%02d", n);
    path = base + counter + ".kvx";
  }
  return path;
}

// The contours as figures of lines, each begun with the unused one whose first point lies
// nearest to where the figure before ended, in micrometres through the pixels' centres.
TVecPath OrderFigures(const std::vector<Txy>& points, const std::vector<int>& starts, double unit) {
  TVecPath path;
  const size_t count = starts.size() - 1;
  std::vector<bool> used(count, false);
  const float half = static_cast<float>(unit * 0.5);
  Txy cur{0, 0};
  path.points.reserve(points.size());
  path.types.reserve(points.size());
  for (size_t done = 0; done < count; ++done) {
    size_t best = count;
    double bestD = 1e10;
    for (size_t k = 0; k < count; ++k) {
      if (used[k]) continue;
      const Txy& p = points[static_cast<size_t>(starts[k])];
      const double dx = p.x - cur.x, dy = p.y - cur.y;
      const double d = dx * dx + dy * dy;
      if (d < bestD) {
        bestD = d;
        best = k;
      }
    }
    if (best == count) break;
    used[best] = true;
    const auto from = static_cast<size_t>(starts[best]);
    const auto to = static_cast<size_t>(starts[best + 1]);
    for (size_t i = from; i < to; ++i) {
      path.points.push_back({static_cast<float>(points[i].x * unit) + half,
                             static_cast<float>(points[i].y * unit) + half});
      path.types.push_back(i == from ? kPathPointTypeStart : kPathPointTypeLine);
    }
    cur = points[to - 1];
  }
  return path;
}

// Traces the picture into the path: false when nothing was traced or the tracing stopped.
bool TracePicture(TLayer& layer, int* cancel, TVecPath& path, int& contours) {
  TBmpTrace trace("imgc.kwv");
  trace.InitFromImage(false, &layer.Img, &layer);
  if (!trace.LoadLayerImage(0, 0, 0, 0, false, false, 0)) return false;
  trace.MarkNonZero();
  if (!trace.RemoveSpecks(cancel)) return false;
  std::vector<Txy> points;
  std::vector<int> starts;
  if (!trace.TraceOutlines(points, starts, 0, 1, 0, cancel, kOutlineTolerance)) return false;
  if (points.size() < 3 || starts.size() < 2) return false;
  contours = static_cast<int>(starts.size()) - 1;
  path = OrderFigures(points, starts, layer.Material.CpStep * 0.0625);
  return true;
}

// Writes the outline file and adds it as a layer over the picture with its undo step: the new
// slot, or -1.
int AddOutlineLayer(TLayer& raster, const TVecPath& path, const TPointF& shift,
                    const std::string& fileName) {
  if (!SaveVecPath(&path, fileName)) return -1;
  std::unique_ptr<TImgFile> file = TImgFile::Open(fileName, true);
  // The file was written here under a free name: without its layer it goes again.
  const auto drop = [&] {
    file.reset();
    std::remove(fileName.c_str());
    return -1;
  };
  if (!file) return drop();
  TLayers& t = *gLayers;
  gUndo.Clear();
  gUndo.Begin(CMD_CREATE_VECTOR_OUTLINE);
  const int slotBefore = gUndo.Slot;
  const uint32_t selBefore = gUndo.SelMask;
  std::string name = fileName;
  const int slot = t.AddLyrFromFile(ADD_LYR_VECTOR, file, name, {}, nullptr);
  if (slot < 0) return drop();
  // Adding a layer forgets the record: the step begins again from the state before the add.
  gUndo.Begin(CMD_CREATE_VECTOR_OUTLINE);
  gUndo.Slot = slotBefore;
  gUndo.SelMask = selBefore;
  TLayer& l = t.GetLyr(slot);
  l.X = RoundToInt((l.VecX + shift.x) * kFinePerMkm) + raster.X;
  l.Y = RoundToInt((l.VecY + shift.y) * kFinePerMkm) + raster.Y;
  PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD);
  t.SetImgFrameLyrs();
  gUndo.SaveLyr(&l, t.GetLyrPos(slot), UNDO_ADDED);
  MarkLayoutChanged();
  return slot;
}

}  // namespace

int CreateVecOutline(int slot, int* cancel) {
  TLayer* layer = GetRasterLyr(slot);
  if (!layer) return 0;
  const int layerSlot = layer->Slot;
  if (!DocFrameServices().SetLayoutView(true)) return 0;
  if (!gLayers->IsLayout && !gLayers->MakeLayout({})) return 0;
  layer = GetRasterLyr(layerSlot);
  if (!layer) return 0;
  if (cancel) *cancel = 0;
  TWaitCursor wait;
  Ui().SetStatusText(LoadStr(STR_MAKING_CONTOURS) + (cancel ? LoadStr(STR_PRESS_ESC) : ""));
  TVecPath path;
  int contours = 0;
  int added = -1;
  if (TracePicture(*layer, cancel, path, contours)) {
    TPointF shift;
    ShiftVecPathToOrigin(path, &shift);
    std::string lastTried;
    const std::string fileName = OutlineFileName(*layer, lastTried);
    if (fileName.empty()) {
      char text[1024];
      std::snprintf(text, sizeof text, LoadStr(MSG_OUTLINE_NAMES_TAKEN).c_str(), lastTried.c_str());
      ErrorWin(text, LoadStr(STR_CAPTION_ERROR));
    } else {
      added = AddOutlineLayer(*layer, path, shift, fileName);
    }
  }
  if (added < 0) {
    ShowReadyPrompt();
    return 0;
  }
  char text[256];
  std::snprintf(text, sizeof text, LoadStr(MSG_OUTLINE_COUNTS).c_str(), contours,
                static_cast<int>(path.points.size()));
  Ui().SetStatusText(text);
  return 1;
}
