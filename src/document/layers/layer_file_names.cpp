/*
 * Derives layer names from file paths and file paths from layer names by string work alone; no
 * file is opened or checked. The name taken from a layout member's path loses its underscores, so
 * when it is built into a member path again, the "__" separator and the "_mask" suffix can still
 * be told apart from it.
 */
#include "document/layers/layer_file_names.h"

#include <algorithm>
#include <cstdio>

#include "common/texts/string_table.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"

namespace {

constexpr int LYR_NAME_PATTERN = 488;  // "layer%d"
constexpr int MAX_UNIQUE_LYR_NAME = 999;
constexpr const char* MASK_SUFFIX = "_mask";
constexpr size_t MASK_SUFFIX_LEN = 5;

// Where the file name starts: after the last '/' or '\'.
size_t FileNameStart(const std::string& path) {
  const size_t sep = path.find_last_of("/\\");
  return sep == std::string::npos ? 0 : sep + 1;
}

// Where the extension (with its dot) starts, or the path's end when it has none.
size_t ExtStart(const std::string& path) {
  const size_t dot = path.rfind('.');
  // A dot inside a folder name is no extension: in "a.b/pic" the last dot lies before the file
  // name, so the path's end is returned.
  return dot == std::string::npos || dot < FileNameStart(path) ? path.size() : dot;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

// Lower case of Latin letters and of the Cyrillic capitals in UTF-8.
std::string LowerName(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    // The last byte gets 0 as its follower, which matches no Cyrillic range, so nothing is read
    // past the end.
    const auto n = i + 1 < text.size() ? static_cast<uint8_t>(text[i + 1]) : 0;
    if (b == 0xd0 && n >= 0x90 && n <= 0x9f) {  // А..П
      out += text[i];
      out += static_cast<char>(n + 0x20);
      ++i;
    } else if (b == 0xd0 && n >= 0xa0 && n <= 0xaf) {  // Р..Я
      // These letters change their lead byte too: D0 A0 becomes D1 80.
      out += static_cast<char>(0xd1);
      out += static_cast<char>(n - 0x20);
      ++i;
    } else if (b == 0xd0 && n >= 0x80 && n <= 0x8f) {  // Ѐ..Џ
      out += static_cast<char>(0xd1);
      out += static_cast<char>(n + 0x10);
      ++i;
    } else {
      out += LowerAscii(text[i]);
    }
  }
  return out;
}

}  // namespace

bool MakeNameFromPath(const std::string& path, std::string& name) {
  name.clear();
  const size_t start = FileNameStart(path);
  const std::string file = path.substr(start, ExtStart(path) - start);
  const size_t first = file.find_first_not_of('_');
  if (first == std::string::npos) return false;
  size_t j = first;
  size_t i = file.find_last_not_of('_');
  // Outer underscores are cut off first, so in "a__b__" the separator found is the one before b,
  // not the trailing pair.
  const std::string_view part(file.data() + j, i - j + 1);
  // A layout member's file: the layer name follows the last "__".
  const size_t member = part.rfind("__");
  if (member != std::string_view::npos) j += member + 2;
  const size_t mask = file.find(MASK_SUFFIX, j);
  // The character at j is never an underscore, so a match starts after j and at least one
  // character is left: "plate__sky_mask.bmp" gives "sky".
  if (mask != std::string::npos && mask <= i) i = mask - 1;
  name = file.substr(j, std::min(i - j + 1, MAX_PATH_LYR_NAME));
  for (char& c : name)
    if (c == '_') c = '-';
  return true;
}

void MakeLyrFileName(const std::string& layoutPath, const std::string& lyrName, std::string& path,
                     uint32_t flags) {
  // The extension is read before path is overwritten, as path is both input and result.
  std::string ext;
  if (flags & LF_VECTOR)
    ext = ".kvx";
  else if (flags)
    ext = ".bmp";
  else
    for (size_t k = ExtStart(path); k < path.size(); ++k) ext += LowerAscii(path[k]);
  path = layoutPath.substr(0, ExtStart(layoutPath)) + "__" + lyrName + ext;
}

void MakeMaskFileName(std::string& name, const std::string& path) {
  const size_t start = FileNameStart(path);
  const size_t end = ExtStart(path);
  // A file named just "_mask" fails the length test and gets "_mask_mask.bmp".
  if (end - start > MASK_SUFFIX_LEN &&
      path.compare(end - MASK_SUFFIX_LEN, MASK_SUFFIX_LEN, MASK_SUFFIX) == 0) {
    name = path;
    return;
  }
  name = path.substr(0, end) + MASK_SUFFIX + ".bmp";
}

void TLayer::SetNameFromPath(const std::string& path, bool fromLayout) {
  if (Flags & LF_PLACEHOLDER) {
    Name = LoadStr(218);
    return;
  }
  // An empty path leaves the present name as it is.
  if (path.empty()) return;
  if (fromLayout) {
    MakeNameFromPath(path, Name);
    return;
  }
  const size_t start = FileNameStart(path);
  Name = path.substr(start, ExtStart(path) - start);
}

int MakeUniqueLyrName(std::string& name) {
  const std::string pattern = LoadStr(LYR_NAME_PATTERN);
  for (int n = 1; n <= MAX_UNIQUE_LYR_NAME; ++n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern.c_str(), n);
    const std::string candidate = LowerName(buf);
    bool taken = false;
    // The test is for a substring, not equality: a layer called "Layer12" rules out "layer1" as
    // well as "layer12", so the first free name is then number 2.
    for (const TLayer& l : gLayers->Layers)
      if (l.IsUsed() && LowerName(l.Name).find(candidate) != std::string::npos) taken = true;
    if (!taken) {
      name = buf;
      return 1;
    }
  }
  name.clear();
  return 0;
}
