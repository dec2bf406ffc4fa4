/*
 * Compares the device and inode numbers of the open descriptor with those the path leads to now.
 */
#include "raster/pictures/img_file_at.h"

#include <sys/stat.h>

#include "raster/pictures/img_file.h"

bool IsImgFileAt(const TImgFile& file, const std::string& path) {
  struct stat own {}, named {};
  if (!file.IsOpen() || fstat(file.Handle(), &own) != 0 || stat(path.c_str(), &named) != 0)
    return false;
  return own.st_dev == named.st_dev && own.st_ino == named.st_ino;
}
