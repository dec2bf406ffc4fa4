#pragma once
// An open picture file, the object a picture buffer maps and owns. The program's working files
// in the data folder are opened for reading and writing; a user's own picture is opened
// read-only, and nothing the program does through it ever changes that file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class TImgFile {
 public:
  ~TImgFile();
  TImgFile(const TImgFile&) = delete;
  TImgFile& operator=(const TImgFile&) = delete;

  // Opens an existing regular file; null when it cannot be opened or is something else (a
  // folder, a named pipe, a device), which is refused at once without waiting on it.
  static std::unique_ptr<TImgFile> Open(const std::string& path, bool writable);
  // Creates a working file for reading and writing, or empties the existing one; a symbolic
  // link there is refused (errno ELOOP), never followed, and so is a pipe or a device.
  static std::unique_ptr<TImgFile> Create(const std::string& path);
  // Creates a file that takes the path's place only once it is whole (PutInPlace): it is made
  // under a new temporary name beside the path, so nothing there is written through, and it is
  // removed unless put in place. A symbolic link at the path is refused (errno ELOOP).
  static std::unique_ptr<TImgFile> CreateBeside(const std::string& path);
  // Renames the file made by CreateBeside over its path; false with errno ELOOP when a symbolic
  // link stands there now, or with the rename's errno. True at once for any other file.
  bool PutInPlace();

  bool IsOpen() const { return Fd >= 0; }
  bool IsWritable() const { return Writable; }
  int Handle() const { return Fd; }
  const std::string& Path() const { return FilePath; }

  // The file's length in bytes, -1 when it cannot be had.
  int64_t Length() const;
  // Cuts or extends the file (with zero bytes) to the length.
  bool SetLength(uint64_t length);
  // Moves the write position.
  bool Seek(uint64_t position);
  // Writes all bytes at the write position and moves it on; false on any failure.
  bool Write(const void* data, size_t size);
  // A stream that appends to the file (its own descriptor, closed with the stream); null on
  // failure.
  std::FILE* AppendStream() const;

 private:
  TImgFile(int fd, std::string path, bool writable);

  int Fd = -1;
  std::string FilePath;
  std::string TempPath;  // the name it has until put in place
  bool Writable = false;
};
