#pragma once
// The name of a program the toolpath commands write beside its source: the source's name with
// a suffix before the extension ("relief.tap" -> "relief_exm.tap"). Writing again from that
// program keeps its name, so corrections of a correction do not pile suffixes up.

#include <string>
#include <string_view>

// The path with the suffix inserted between its file name's stem and extension (appended when
// the name has no extension); unchanged when the file name already holds the suffix followed
// by '.'. Folders in the path are never looked at.
std::string AddFileSuffix(std::string_view path, std::string_view suffix);
