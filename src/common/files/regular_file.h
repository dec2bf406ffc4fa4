#pragma once
// Opening a file that the user named as a picture, a mask or a tile: only a regular file is
// opened. A named pipe, a device or a folder is refused at once; in particular the open never
// waits for a writer at the other end of a pipe. The opened descriptor itself is checked, so a
// name swapped for a pipe after a look at it is refused as well.

#include <string>

// An open descriptor (close-on-exec, blocking reads) of the regular file at path, for reading,
// or for reading and writing when writable; -1 with errno set when it cannot be opened or is no
// regular file (EISDIR for a folder, EINVAL for anything else).
int OpenRegularFile(const std::string& path, bool writable);
