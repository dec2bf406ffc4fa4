/*
 * Passes one mapped work file between the keeper and a builder by moving the view, its size and
 * its file together, so that one side owns all three at a time. The public methods take the lock
 * and then call DropLocked, which expects it held.
 */
#include "trace/raster/cell_map_keep.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "raster/pictures/img_file.h"
#include "raster/pictures/img_file_at.h"
#include "trace/raster/bmp_trace.h"

TCellMapKeep gCellMapKeep;

TCellMapKeep::~TCellMapKeep() { Drop(); }

void TCellMapKeep::DropLocked() {
  if (Map) munmap(Map, MapSize);
  Map = nullptr;
  MapSize = 0;
  if (!File) return;
  // Another file that took the name over is not this map's to delete.
  const bool ownName = IsImgFileAt(*File, File->Path());
  // The path and the name check both need the open file object, so they come before the reset.
  const std::string path = File->Path();
  File.reset();
  if (ownName) unlink(path.c_str());
}

void TCellMapKeep::Drop() {
  std::lock_guard lock(Lock);
  DropLocked();
}

bool TCellMapKeep::IsHeld() const {
  std::lock_guard lock(Lock);
  return Map != nullptr;
}

bool TCellMapKeep::Lend(TBmpTrace& trace, size_t size) {
  std::lock_guard lock(Lock);
  const bool fits = Map && !trace.Map && !trace.File && MapSize == size &&
                    File->Path() == trace.FileName && IsImgFileAt(*File, trace.FileName) &&
                    File->Length() == static_cast<int64_t>(size);
  if (!fits) {
    DropLocked();
    return false;
  }
  trace.File = std::move(File);
  trace.Map = std::exchange(Map, nullptr);
  trace.MapSize = std::exchange(MapSize, 0);
  return true;
}

void TCellMapKeep::TakeBack(TBmpTrace& trace) {
  std::lock_guard lock(Lock);
  // The old map goes even when the builder has none to give; a builder whose map has no file keeps
  // that map.
  DropLocked();
  if (!trace.Map || !trace.File) return;
  File = std::move(trace.File);
  Map = std::exchange(trace.Map, nullptr);
  MapSize = std::exchange(trace.MapSize, 0);
}
