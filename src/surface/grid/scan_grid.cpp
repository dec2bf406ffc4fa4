/*
 * Manages the lifetime of the mapped grid file: creating, locking, mapping, checking and letting
 * go. MapFile is the one gate: it sets the views into the file only after the length agrees with
 * the header's counts, and with fd -1 it undoes everything through Unmap. The descriptor stays
 * open beside the mapping because the write lock lives on it. CreateFile lets go of the old grid
 * first, then puts a header with the counts on disk so that the same check in MapFile accepts the
 * new file.
 */
#include "surface/grid/scan_grid.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "common/motion/timer_periods.h"
#include "trace/frame_set.h"
#include "trace/raster/contour_step.h"
#include "trace/trace_kinds.h"
#include "common/files/regular_file.h"

TScanGrid gScanGrid;

TScanGrid::TScanGrid() { Reset(false); }

TScanGrid::~TScanGrid() { Reset(true); }

// Without doFree the mapping pointers are simply overwritten, so that form suits only a grid
// holding no file, as in the constructor. Path is left alone in both forms.
void TScanGrid::Reset(bool doFree) {
  if (doFree) {
    int err = 0;
    // Must come before the fields are cleared: Unmap needs Map, MapLen and Fd to release anything.
    MapFile(-1, err);
  }
  Rect[0] = Rect[1] = Rect[2] = Rect[3] = 0;
  IsEngrave = 0;
  StartX = StartY = 0;
  Fd = -1;
  Map = nullptr;
  MapLen = 0;
  Hdr = nullptr;
  RowY = nullptr;
  Pts = nullptr;
  sg_mkm = nx = ny = StepX = StepY = CellMkm = 0;
  RowPairFirst = RowPairLast = 0;
  RowFirst = RowLast = INT_MAX;
  NGridPoints = NScanPoints = NPointsScanned = NOutSurfPoints = 0;
  ZScanBaseDeltaMkm = ZDeltaMkm = ZMinMkm = ZMaxMkm = INT_MAX;
  WpzX = WpzY = INT_MAX;
  IsSurfApplied = 0;
  TraceTimeMs = 0;
  TraceLenMm = 0;
  Cross.clear();
  StripPts.clear();
  if (doFree) {
    std::vector<int32_t>().swap(BufX);
    std::vector<int32_t>().swap(BufZ);
    std::vector<TScanStrip>().swap(Strips);
  } else {
    BufX.clear();
    BufZ.clear();
    Strips.clear();
  }
}

void TScanGrid::Unmap() {
  if (Map) munmap(Map, MapLen);
  if (Fd >= 0) close(Fd);  // closing drops the write lock with it
  Map = nullptr;
  MapLen = 0;
  Fd = -1;
  Hdr = nullptr;
  RowY = nullptr;
  Pts = nullptr;
  std::vector<int32_t>().swap(BufX);
  std::vector<int32_t>().swap(BufZ);
  gFrameSet.Lists[TR_SGRID].Clear();
}

// Owns fd from the call on: each failing path closes it, so a caller must not close it again.
int TScanGrid::MapFile(int fd, int& err) {
  if (Map && fd >= 0) {
    // If fd is the descriptor already held, closing it would drop the lock under the live mapping.
    if (fd != Fd) close(fd);
    return 1;
  }
  Unmap();
  if (fd < 0) return 0;
  struct stat st {};
  void* view = MAP_FAILED;
  if (fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(sizeof(TScanGridHeader)))
    view = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (view == MAP_FAILED) {
    // A file shorter than the header cannot say its counts: its length is wrong.
    err = fstat(fd, &st) == 0 && st.st_size < static_cast<off_t>(sizeof(TScanGridHeader)) ? 712
                                                                                         : 711;
    close(fd);
    return 0;
  }
  const auto* h = static_cast<const TScanGridHeader*>(view);
  // Equal lengths guarantee that the row table and points lie inside the mapping. For 3 x 2
  // points: (3 * 16 + 4) * 2 + 428 = 532 bytes.
  const int64_t want = ScanGridFileBytes(h->nx, h->ny);
  if (want < 0 || want != static_cast<int64_t>(st.st_size)) {
    munmap(view, static_cast<size_t>(st.st_size));
    close(fd);
    err = 712;
    return 0;
  }
  Fd = fd;
  Map = static_cast<uint8_t*>(view);
  MapLen = static_cast<size_t>(st.st_size);
  Hdr = reinterpret_cast<TScanGridHeader*>(Map);
  RowY = reinterpret_cast<int32_t*>(Map + sizeof(TScanGridHeader));
  Pts = reinterpret_cast<TScanPoint*>(Map + sizeof(TScanGridHeader) + 4 * static_cast<size_t>(h->ny));
  const size_t row = static_cast<size_t>(GetMaxWorkRowBytes());
  BufX.assign(row, 0);
  BufZ.assign(row, 0);
  return 1;
}

int TScanGrid::OpenLocked(const std::string& path, bool create) {
  const int fd = create ? CreateRegularFile(path, true) : OpenRegularFile(path, true);
  if (fd < 0) return -1;
  // Others may read the grid but not write it while it is open here.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int TScanGrid::CreateFile(int32_t nxPoints, int32_t nyRows, int& err) {
  const int64_t bytes = ScanGridFileBytes(nxPoints, nyRows);
  if (bytes < 0 || nxPoints < 1 || nyRows < 1) {
    err = 712;
    return 0;
  }
  int mapErr = 0;
  // Needed before opening: MapFile would keep a grid still mapped and ignore the new fd, and a
  // lock held on the same file would refuse the new one.
  MapFile(-1, mapErr);
  const int fd = OpenLocked(Path, true);
  if (fd < 0) {
    err = 699;
    return 0;
  }
  TScanGridHeader h;
  TScanGridHeader::Init(h);
  h.nx = nxPoints;
  h.ny = nyRows;
  const bool written =
      ftruncate(fd, bytes) == 0 && pwrite(fd, &h, sizeof h, 0) == static_cast<ssize_t>(sizeof h);
  // Closed here only when writing failed; a failing MapFile has closed fd itself.
  if (!written) close(fd);
  if (!written || !MapFile(fd, mapErr)) {
    std::remove(Path.c_str());
    err = 699;
    return 0;
  }
  nx = nxPoints;
  ny = nyRows;
  CellMkm = ContourStepMkm();
  // The extended file reads as zeroes, and zero is a valid row position and height, so "none" has
  // to be written out.
  for (int32_t r = 0; r < ny; ++r) RowY[r] = SG_ROW_NONE;
  const int64_t n = static_cast<int64_t>(nx) * ny;
  for (int64_t i = 0; i < n; ++i) Pts[i] = TScanPoint{SGP_OUTSIDE, 0, 0, SG_NO_Z};
  return 1;
}
