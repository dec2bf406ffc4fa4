#pragma once
// Opening a file the program reads: only a regular file is opened. A named pipe, a device or a
// folder is refused at once; in particular the open never waits for a writer at the other end
// of a pipe. The opened descriptor itself is checked, so a name swapped for a pipe after a look
// at it is refused as well. Every reader of a file goes through this opening.

#include <cstdint>
#include <cstdio>
#include <string>

// An open descriptor (close-on-exec, blocking reads) of the regular file at path, for reading,
// or for reading and writing when writable; -1 with errno set when it cannot be opened or is no
// regular file (EISDIR for a folder, EINVAL for anything else).
int OpenRegularFile(const std::string& path, bool writable);

// The same opening as a stream for reading in binary; null with errno set.
std::FILE* OpenRegularFileStream(const std::string& path);

// Reads the whole regular file into bytes; false with errno set when it cannot be opened, is no
// regular file, holds more than maxBytes (EFBIG) or a read fails.
bool ReadRegularFile(const std::string& path, std::string& bytes,
                     int64_t maxBytes = INT64_MAX);

// Creates the file, or empties the one there, for writing (and reading when readable), as the
// program makes its own working files: never through a symbolic link (ELOOP) and never a pipe,
// device or folder (EINVAL, EISDIR). With append the file there keeps its contents and every
// write goes to its end. A descriptor with blocking writes, or -1 with errno set.
int CreateRegularFile(const std::string& path, bool readable, bool append = false);
// Opens the file there for reading and writing in place, keeping its contents, or creates it,
// with the same refusals: a working file written again over its earlier bytes. A descriptor with
// blocking writes, or -1 with errno set.
int OpenRegularFileInPlace(const std::string& path);
// The same as a stream opened with the mode ("wb", "w+b").
std::FILE* CreateRegularFileStream(const std::string& path, const char* mode);
