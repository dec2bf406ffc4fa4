/*
 * Tells from the extension alone how a path opens. GetOpenKind holds the one mapping from
 * extension to kind. The other two functions are built on it, so a change there also changes the
 * work mode chosen.
 */
#include "document/open/doc_open_kind.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/files/path_names.h"
#include "common/options/options_record.h"

namespace {

constexpr std::array<std::string_view, 5> kPathExts = {".tap", ".nc", ".cnc", ".ncd", ".dxf"};

}  // namespace

TOpenKind GetOpenKind(const std::string& path) {
  const std::string ext = GetFileExt(path);
  if (ext == ".kwl") return TOpenKind::Layout;
  if (ext == ".bmp") return TOpenKind::Picture;
  if (ext == ".psd") return TOpenKind::Psd;
  if (ext == ".kvx") return TOpenKind::Vector;
  if (ext == ".kws") return TOpenKind::Relief;
  if (std::find(kPathExts.begin(), kPathExts.end(), ext) != kPathExts.end())
    return TOpenKind::Path;
  return TOpenKind::Other;
}

bool IsDocumentExt(const std::string& ext) {
  switch (GetOpenKind(ext)) {
    case TOpenKind::Layout:
    case TOpenKind::Picture:
    case TOpenKind::Psd:
    case TOpenKind::Vector: return true;
    default: return false;
  }
}

int GetOpenWorkMode(const std::string& path, int curMode) {
  if (IsDocumentExt(path)) return MD_ENGRAVE;
  switch (GetOpenKind(path)) {
    case TOpenKind::Relief: return MD_SURF;
    // For "part.nc", relief scanning gives way to milling, while engraving stays as it is and
    // takes the file in its own mode.
    case TOpenKind::Path: return curMode == MD_ENGRAVE ? MD_ENGRAVE : MD_MILL;
    default: return curMode;
  }
}
