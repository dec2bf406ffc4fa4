#pragma once
// The working file a rewritten toolpath is written into, in the data folder ("imga.kwv", one
// per configuration). The program only takes the name beside the user's files once the file is
// complete (replace_toolpath.h).

#include <string>

std::string ToolpathWorkingFile();
