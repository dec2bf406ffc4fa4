/*
 * Cuts paths as plain text, without looking at the disk. Split yields views into the caller's
 * string, and the public functions build new strings from them. The two that change their argument
 * finish the result before assigning it, since the views still point into the old text.
 */
#include "common/files/path_names.h"

#include <algorithm>

#include "common/texts/string_table.h"

namespace {

constexpr int kUntitled = 305;

struct TPathParts {
  std::string_view Dir, Name, Ext;
};

TPathParts Split(std::string_view path) {
  TPathParts p;
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  p.Dir = path.substr(0, nameStart);
  std::string_view file = path.substr(nameStart);
  // Searching only after the last slash keeps a dot in a folder name out: "/a.b/c" has no
  // extension, while ".profile" has an empty name and is all extension.
  const std::size_t dot = file.rfind('.');
  p.Name = dot == std::string_view::npos ? file : file.substr(0, dot);
  p.Ext = dot == std::string_view::npos ? std::string_view() : file.substr(dot);
  return p;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCase(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

}  // namespace

std::string GetFileNameExt(std::string_view path) {
  TPathParts p = Split(path);
  return std::string(p.Name) + std::string(p.Ext);
}

std::string GetFileDir(std::string_view path, bool keepSlash) {
  std::string_view dir = Split(path).Dir;
  // The size test spares the root: "/" stays, "/a/" becomes "/a".
  if (!keepSlash && dir.size() > 1) dir.remove_suffix(1);
  return std::string(dir);
}

std::string RemoveFileExt(std::string_view path) {
  TPathParts p = Split(path);
  return std::string(p.Dir) + std::string(p.Name);
}

std::string GetFileExt(std::string_view path) { return LowerCase(Split(path).Ext); }

void ReplaceFileExt(std::string& path, std::string_view ext) {
  std::string result = RemoveFileExt(path);
  if (!ext.empty() && ext.front() != '.') result += '.';
  result += ext;
  path = std::move(result);
}

void ShortenPath(std::string& path, std::size_t maxLen) {
  TPathParts p = Split(path);
  if (path.size() <= maxLen || p.Dir.size() <= 5) return;
  // With 30 characters and a limit of 20 this is 13: a slash at index 15 qualifies and leaves 14
  // characters after it, 19 with the prefix.
  const std::size_t keepBefore = path.size() - maxLen + 3;
  // Cut after the first '/' with enough of the folder before it, else after the last one.
  std::size_t cut = p.Dir.size() - 1;
  for (std::size_t i = 0; i < p.Dir.size(); ++i) {
    if (p.Dir[i] == '/' && i >= keepBefore) {
      cut = i;
      break;
    }
  }
  path = "/.../" + std::string(p.Dir.substr(cut + 1)) + std::string(p.Name) + std::string(p.Ext);
}

bool IsUntitledName(std::string_view path) {
  return LowerCase(Split(path).Name) == LowerCase(LoadStr(kUntitled));
}
