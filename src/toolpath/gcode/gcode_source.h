#pragma once
// Opening a G-code file for the reader. Only a regular file is opened: a pipe would block the
// window until something writes into it, and a folder has no lines.

#include <cstdio>
#include <string>

// The file opened for reading, or null (the reader then answers code 1).
FILE* OpenGCodeSource(const std::string& path);
