#pragma once
// Before the program writes a file of its own (a G-code program converted from a drawing) under
// a name beside the user's files: a file there that the program did not write, or that was
// changed after it wrote it, is the user's and goes only when the user says so.

#include <string>

// True when the path may be written: no file is there, the file is one the program wrote and
// nobody changed since (common/files/written_files.h), or the user answered Yes to the question
// (whose default answer, No, keeps the file). A symbolic link at the path is refused with its
// message (RefuseSymlink): it may lead anywhere, and the program writes nothing through one.
bool MayReplaceFile(const std::string& path);

// When a symbolic link stands at the path: shows the message that it is not written through
// (caption "Error") and returns true.
bool RefuseSymlink(const std::string& path);
