#include "toolpath/services/vec_import_services.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "common/files/path_names.h"
#include "common/files/written_files.h"
#include "common/frame/replace_question.h"
#include "common/frame/state_queries.h"
#include "common/frame/write_failure.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "document/clipboard/metafile/colour_layer_files.h"
#include "document/layers/layer_table.h"
#include "document/vectors/kvx_file.h"
#include "toolpath/dxf/read_dxf.h"
#include "toolpath/dxf_convert/dxf_opt_services.h"
#include "toolpath/dxf_convert/dxf_to_gcode.h"
#include "toolpath/gcode/gcode_errors.h"
#include "toolpath/model/toolpath.h"
#include "common/files/regular_file.h"

namespace {

// The colour layers a split drawing writes, when the drawing is split.
int ColourLayerCount(bool colorSplit) {
  if (!colorSplit || !XOptions.IsDxfLyrColor || !gLayers || gLayers->NColours <= 1) return 0;
  return std::min<int>(gLayers->NColours, MAX_N_COLOURS);
}

// Writes one vector file per colour layer; their count, or 0 when the user kept a file of
// theirs or a write failed (its message shown).
int WriteColourLayers(const TVecPath& path, const std::string& source, int layers) {
  for (int k = 0; k < layers; ++k) {
    if (!MayReplaceFile(ColourLayerFileName(k, source))) return 0;
  }
  int count = 0;
  const int written = SplitVecPathToLayers(path, source, count, -1);
  for (int k = 0; k < count; ++k) RememberWrittenFile(ColourLayerFileName(k, source));
  return written ? count : 0;
}

// Writes the path, moved to its origin, as the single vector file; 1 when written. corner gets
// the top-left corner of the path's bounds before the move, where a layer places the path.
int WriteSingleFile(TVecPath& path, const std::string& name, TPointF& corner) {
  const TRectF bounds = GetVecPathBounds(path);
  corner = {bounds.x, bounds.y};
  ShiftVecPathToOrigin(path);
  if (!MayReplaceFile(name)) return 0;
  if (!SaveVecPath(&path, name)) {
    ReportWriteFailure(name, errno);
    return 0;
  }
  RememberWrittenFile(name);
  return 1;
}

// Reads the DXF into the path after its settings; false when cancelled or the read failed.
bool ReadDrawing(const std::string& source, bool colorSplit, TVecPath& path) {
  if (DxfOptDlg().Run(colorSplit) != DXF_OPT_OK) return false;
  if (gLayers) gLayers->NColours = 0;
  TReadDxfOutput out;
  out.VecPath = &path;
  out.UseG5 = XOptions.IsDxfG5 != 0;
  out.Sort = XOptions.IsDxfSort != 0;
  return ReadDxf(source, out) == 0;
}

// Reads the program in path mode into the path; false when it failed (its message shown).
bool ReadProgram(const std::string& source, TVecPath& path, int& zWithXyMoves) {
  std::FILE* f = OpenRegularFileStream(source);
  if (!f) {
    SetGErrLine(source.c_str());
    ShowGFileError(GERR_OPEN, 0);
    return false;
  }
  if (gToolpath.Read(f, source, false, true, 0, -1) != GERR_NONE) return false;
  path = std::move(gToolpath.PathImport.Path);
  zWithXyMoves = gToolpath.NZWithXyMoves;
  return true;
}

}  // namespace

int TToolpathVecImportServices::ImportVecFile(const std::string& path, bool isGCode,
                                              bool colorSplit, std::string& convertedPath,
                                              int& zWithXyMoves, int32_t& orgX, int32_t& orgY,
                                              int& errorId) {
  errorId = 0;
  zWithXyMoves = 0;
  if (!IsEngraveMode()) return 0;
  std::string name = path;
  ReplaceFileExt(name, ".kvx");
  TVecPath vectors;
  int result = 0;
  const bool read = isGCode ? ReadProgram(path, vectors, zWithXyMoves)
                            : ReadDrawing(path, colorSplit, vectors);
  if (read) {
    const int layers = isGCode ? 0 : ColourLayerCount(colorSplit);
    TPointF corner;
    if (layers > 0) {
      result = WriteColourLayers(vectors, path, layers);
    } else if (WriteSingleFile(vectors, name, corner)) {
      convertedPath = name;
      result = 1;
      // The program's zero from the drawing's corner: a layer placed at the workpiece zero
      // less this offset has the program's zero on the workpiece zero.
      if (isGCode) {
        orgX = RoundToInt(-static_cast<double>(corner.x) * 16);
        orgY = RoundToInt(-static_cast<double>(corner.y) * 16);
      }
    }
  }
  gToolpath.Reset(true, false);
  // The run buffer goes with the path.
  gToolpath.PathImport = TPathImport{};
  return result;
}

int TToolpathVecImportServices::ConvertDxfToGCode(const std::string& dxfPath,
                                                  const std::string& gcodePath) {
  return ConvertDxfToGCodeFile(gcodePath, [&] {
    TReadDxfOutput out;
    out.GCodePath = gcodePath;
    out.UseG5 = XOptions.IsDxfG5 != 0;
    out.Sort = XOptions.IsDxfSort != 0;
    return ReadDxf(dxfPath, out);
  });
}

std::string TToolpathVecImportServices::MakeVecLayerFileName(int index,
                                                             const std::string& sourceName) {
  if (index >= 0) return ColourLayerFileName(index, sourceName);
  std::string layout = sourceName;
  ReplaceFileExt(layout, ".kwl");
  return layout;
}
