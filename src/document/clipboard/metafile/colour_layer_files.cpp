/*
 * Cuts a drawing's path at its marked points and saves each piece as a vector file of its own.
 * SplitVecPathToLayers has SplitAtMarkers cut the path, drops pieces beyond the layer table's
 * colour count, and for each piece notes its offset in gLayers, moves it to its origin and saves
 * it under the name ColourLayerFileName gives.
 */
#include "document/clipboard/metafile/colour_layer_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "common/files/path_names.h"
#include "common/frame/write_failure.h"
#include "common/math/rounding.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_table.h"
#include "document/vectors/kvx_file.h"

namespace {

constexpr int STR_COLOR = 1325;

// The parts of the path, each ending at a marked point or at the path's end.
std::vector<TVecPath> SplitAtMarkers(const TVecPath& path) {
  std::vector<TVecPath> parts(1);
  for (size_t i = 0; i < path.points.size(); ++i) {
    parts.back().points.push_back(path.points[i]);
    parts.back().types.push_back(path.types[i] & ~kPathPointTypeMarker);
    // A marker on the last point opens no further part, so no empty one trails: markers on points
    // 3 and 7 of 8 give two parts of four points.
    if ((path.types[i] & kPathPointTypeMarker) && i + 1 < path.points.size())
      parts.emplace_back();
  }
  return parts;
}

}  // namespace

std::string ColourLayerFileName(int index, const std::string& sourceName) {
  std::string name = RemoveFileExt(sourceName);
  if (name.find("__") == std::string::npos) name += "__";
  return name + LoadStr(STR_COLOR) + std::to_string(index) + ".kvx";
}

int SplitVecPathToLayers(const TVecPath& path, const std::string& sourceName, int& count,
                         int which) {
  count = 0;
  TLayers& t = *gLayers;
  const int layers = std::clamp<int>(t.NColours, 0, MAX_N_COLOURS);
  if (layers == 0) return 1;
  const TRectF whole = GetVecPathBounds(path);
  std::vector<TVecPath> parts = SplitAtMarkers(path);
  if (parts.size() > static_cast<size_t>(layers)) parts.resize(static_cast<size_t>(layers));
  for (size_t k = 0; k < parts.size(); ++k) {
    if (which >= 0 && static_cast<size_t>(which) != k) continue;
    TVecPath& part = parts[k];
    const TRectF bounds = GetVecPathBounds(part);
    // Measured before the shift below, which loses the position. One micrometre is 16 units, so a
    // part 250 micrometres right of the drawing's left edge gets 4000.
    t.ColourOrigins[k] = {RoundToInt((static_cast<double>(bounds.x) - whole.x) * 16),
                          RoundToInt((static_cast<double>(bounds.y) - whole.y) * 16)};
    ShiftVecPathToOrigin(part);
    const std::string name = ColourLayerFileName(static_cast<int>(k), sourceName);
    if (!SaveVecPath(&part, name)) {
      ReportWriteFailure(name, errno);
      return 0;
    }
    ++count;
  }
  return 1;
}
