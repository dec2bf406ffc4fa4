#pragma once
// Rewriting a file without ever leaving it half written: the new contents go to a temporary
// file beside it, reach the disk, and only then take the old file's place by a rename. A
// failure leaves the old file as it was. Every temporary name is new
// ("<name>.~vb<pid>-<number>-<random>.tmp"), so two writers of one file, in this process or in
// two copies of the program, never write into each other's temporary file: the file ends up as
// one writer's whole contents. The name carries the writer's process id, so what a copy killed
// while it wrote left behind is known as such and removed at the next write into that folder.

#include <functional>
#include <string>
#include <string_view>

// Creates a file beside the path under a temporary name that no file had, open for writing,
// with the permissions a new file gets, and held locked while open. Temporary files of copies
// that no longer run are removed from the folder first. Returns the descriptor and the name, or
// -1 with errno set.
int CreateTempFileBeside(const std::string& path, std::string& tmpName);

// Whether a symbolic link stands at the path. The program never writes a file of its own over
// one: the link may lead anywhere.
bool IsSymlinkAt(const std::string& path);

// The file that a rewrite of the path replaces so that a symbolic link there stays and leads to
// the new contents: the link's final target, or the path itself when no link stands there. False
// with errno set when the link leads to no file, or when the target is no regular file (EINVAL,
// EISDIR): a pipe or device there is never replaced.
bool ResolveReplacedFile(const std::string& path, std::string& target);

// Whether the file name (without folder) is one of the program's temporary names, with the
// process id of the copy that made it.
bool ParseTempFileName(std::string_view name, long& pid);
// Removes from the folder the program's temporary files whose copy no longer runs and that no
// one holds open locked; never any other file. Returns the number removed.
int RemoveDeadTempFiles(const std::string& folder);

// Gives the finished temporary file the path's name; false (the old file left in place) on
// failure. A durable file takes the old one's place in one rename. A scratch file's old file is
// moved aside first and removed after: a rename over a file makes file systems that guard
// replaced files (ext4's auto_da_alloc) send the new file's data to the disk before the rename
// returns, the very wait a scratch file is spared.
bool MoveTempIntoPlace(const std::string& tmpName, const std::string& path, bool durable);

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
