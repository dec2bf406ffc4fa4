#pragma once
// Rewriting a file without ever leaving it half written: the new contents go to a temporary
// file beside it, reach the disk, and only then take the old file's place by a rename. A
// failure leaves the old file as it was. Every temporary name is new ("<name>.<unique>.tmp"),
// so two writers of one file, in this process or in two copies of the program, never write
// into each other's temporary file: the file ends up as one writer's whole contents.

#include <functional>
#include <string>

// Creates a file beside the path under a temporary name that no file had, open for writing,
// with the permissions a new file gets. Returns the descriptor and the name, or -1 with errno
// set.
int CreateTempFileBeside(const std::string& path, std::string& tmpName);

// Writes the new contents to the descriptor; false on failure.
using TFileWriter = std::function<bool(int fd)>;

// Replaces the file with what the writer writes; the new file keeps the old one's permissions.
// False on any failure, with the temporary file removed. A durable file is on the disk before it
// takes the name; a scratch file that dies with the session need not wait for the disk.
bool ReplaceFile(const std::string& path, const TFileWriter& write, bool durable = true);
// Replaces the file's contents with the data.
bool ReplaceFileData(const std::string& path, const std::string& data, bool durable = true);
// Replaces the file with a copy of the source file (a regular file); the copy is readable and
// writable by its owner whatever the source's permissions.
bool ReplaceFileWithCopyOf(const std::string& path, const std::string& source,
                           bool durable = true);

// The text with every "\n" written as "\r\n", the line end of the program's text files.
std::string ToCrLf(const std::string& text);
