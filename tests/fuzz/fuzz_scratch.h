#pragma once
// What the fuzz targets of the file readers share: a scratch folder of the run's own (in memory
// when /dev/shm is there, so that thousands of inputs a second cost no disk, and removed with
// everything in it when the run ends), the input written there as a file under the name the
// reader expects, and the folder emptied after each input.

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Makes the folder (prefix plus a unique tail) and gives its path; ends the run when it cannot.
// One folder a run.
inline std::string MakeFuzzFolder(const std::string& prefix) {
  static std::string folder;
  const std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/";
  folder = base + prefix + ".XXXXXX";
  if (!mkdtemp(folder.data())) std::abort();
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  return folder;
}

// Writes the bytes whole over the file at path; false when it could not.
inline bool WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return close(fd) == 0 && done == size;
}

// Removes every file the reading left in the folder (it holds no sub-folders).
inline void EmptyFuzzFolder(const std::string& folder) {
  DIR* d = opendir(folder.c_str());
  if (!d) return;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") unlink((folder + "/" + name).c_str());
  }
  closedir(d);
}
