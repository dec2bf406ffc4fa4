/*
 * Splits off the file name after the last '/' and inserts the suffix before the name's last dot.
 */
#include "toolpath/writer/file_suffix.h"

std::string AddFileSuffix(std::string_view path, std::string_view suffix) {
  const size_t slash = path.find_last_of('/');
  const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::string_view name = path.substr(nameStart);
  std::string marked(suffix);
  marked += '.';
  if (name.find(marked) != std::string_view::npos) return std::string(path);
  const size_t dot = name.find_last_of('.');
  // For "a.b/prog" the dot belongs to the folder, so the suffix goes at the end.
  const size_t at = dot == std::string_view::npos ? path.size() : nameStart + dot;
  std::string out(path.substr(0, at));
  out += suffix;
  out += path.substr(at);
  return out;
}
