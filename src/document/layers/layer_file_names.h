#pragma once
// Names of layers and of a layout's member files. In a layout each layer's own file lies beside
// the layout file, named after the layout, two underscores and the layer's name; its mask lies
// beside that under the member's name followed by "_mask".

#include <cstdint>
#include <string>

// The longest name a file path gives a layer.
constexpr size_t MAX_PATH_LYR_NAME = 80;

// The layer (or layout) name of a file path: the file name without folder ('/' or '\') and
// extension, without leading and trailing underscores, after the last "__" (a layout member),
// before the first "_mask", at most 80 characters, every '_' turned into '-'. False with an
// empty name when the file name is empty or all underscores.
bool MakeNameFromPath(const std::string& path, std::string& name);
// The member file of a layer: the layout path without its extension, "__", the layer name and
// the extension ".kvx" for LF_VECTOR, ".bmp" for other flags, or with flags 0 the given path's
// own extension in lower case. The result replaces the path.
void MakeLyrFileName(const std::string& layoutPath, const std::string& lyrName, std::string& path,
                     uint32_t flags);
// The mask file of a picture: the path itself when its file name (without extension) is longer
// than 5 characters and ends with "_mask", else the path without extension + "_mask.bmp".
void MakeMaskFileName(std::string& name, const std::string& path);
// The first "layer%d" (n = 1..999) that no used layer's name, lower-cased, contains; 1 when
// found, else 0 with an empty name.
int MakeUniqueLyrName(std::string& name);
