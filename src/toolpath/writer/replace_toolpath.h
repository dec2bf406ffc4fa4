#pragma once
// A rewritten toolpath taking the place of the loaded one: the finished working file is moved
// onto the name beside its source, and that file is opened as the milling document, the 3D
// view keeping its camera. Nothing is closed before the new file is in place, so a failed move
// leaves the loaded toolpath and every file as they were.
//
// Asking before a file the user made is replaced is the writer's, before it writes
// (common/frame/replace_question.h); the file moved here is remembered as the program's own,
// so writing it again needs no question.

#include <string>

// Moves the working file onto the target name (a rename, or a copy and removal across file
// systems; a file there is replaced) and opens the target as the document without a new
// deep-dive check. 1 when the file was moved and opened; 0 otherwise, with moved (when given)
// telling whether the file got into place. A failed move leaves the working file where it was,
// errno saying why; a failed open has shown its message.
int ReplaceToolpathFile(const std::string& workingFile, const std::string& targetName,
                        bool* moved = nullptr);

// The move alone: true once the target holds the working file's contents and the working file
// is gone; false with errno set.
bool MoveWorkingFile(const std::string& workingFile, const std::string& targetName);
