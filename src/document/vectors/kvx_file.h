#pragma once
// The program's own vector file (".kvx"): int32 N, then N points as float32 x and y in
// micrometres, then N point-type bytes; little-endian, exactly 9 × N + 4 bytes long.

#include <memory>
#include <string>

#include "document/vectors/vector_path.h"

// Writes the path's points and types to the file. 0 without touching the file when there is no
// path; 0 when the write fails, in which case an earlier file of that name is kept as it was.
int SaveVecPath(const TVecPath* path, const std::string& fileName);

// Reads a vector file from an open descriptor, which the caller also closes. The holder is
// emptied first and receives the new path (alternate fill mode) only when the file is sound:
// a count that is not negative, a length of exactly 9 × N + 4 bytes and finite coordinates.
// 1 on success, else 0 with the holder empty.
int ReadVecPath(std::shared_ptr<TVecPath>& holder, int fd);

// Keeps the layer's path for undo before an edit: deletes the slot's undo picture file and
// writes the path to the document's undo scratch file. The result of SaveVecPath, or 0 (with
// nothing deleted) when the layer has no path.
int SaveVecLyrSnapshot(const TVecPath* path, const std::string& undoPictFile,
                       const std::string& undoScratchFile);
