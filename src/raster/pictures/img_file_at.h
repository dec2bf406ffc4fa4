#pragma once
// Whether an open file is still the one a path names.

#include <string>

class TImgFile;

// The open file is the one at the path: nothing replaced or deleted it since it was opened.
bool IsImgFileAt(const TImgFile& file, const std::string& path);
