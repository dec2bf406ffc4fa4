#pragma once
// The files the program wrote beside the user's own (a G-code program converted from a
// drawing), remembered in the data folder. Such a file may be written again without asking;
// a file of that name that the user made, or changed after the program wrote it, is the user's.
// A file counts as the program's while it is as the program left it: the same path, size and
// modification time.

#include <string>

// The data folder's record of the files written.
std::string WrittenFilesPath();

// The file at the path is one the program wrote and nobody changed since. A record that cannot
// be read, or is damaged, remembers nothing.
bool IsWrittenFile(const std::string& path);

// Remembers the file at the path as the program just left it. The record keeps the latest
// files only and forgets those changed or gone since. False when the file cannot be looked at
// or the record cannot be written (the file then counts as the user's).
bool RememberWrittenFile(const std::string& path);
