/*
 * Releases the mapping and descriptor and clears them with the path, so a repeated call finds
 * nothing to release.
 */
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

#include "surface/relief/relief.h"

void TRelief::CloseFile(bool deleteWork) {
  if (Map) munmap(Map, MapLen);
  if (Fd >= 0) close(Fd);
  Map = nullptr;
  MapLen = 0;
  Fd = -1;
  Hdr = nullptr;
  Heights = nullptr;
  Mask = nullptr;
  if (deleteWork && !WorkPath.empty()) std::remove(WorkPath.c_str());
  WorkPath.clear();
}
