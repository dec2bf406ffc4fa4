#include "surface/relief/relief_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "common/motion/timer_periods.h"
#include "common/units/step_units.h"

namespace {

bool InRange(double v, double lo, double hi) { return v >= lo && v <= hi; }  // false for NaN

// A step in mm, checked in thousandths as the file's steps are given in whole micrometres.
bool StepInRange(double mm) {
  const double mkm = mm * 1000;
  return InRange(mkm, 50 - 1e-6, 30000 + 1e-6);
}

// A feed lies between those of the longest and the shortest step period of the board in force.
bool FeedFits(int32_t feed, int32_t stepLen) {
  const int board = GetMainBoardIC();
  const int slow = FeedToTimerRaw(GetMaxTimerPeriod(board), stepLen);
  const int fast = FeedToTimerRaw(GetMinTimerPeriod(board), stepLen);
  return feed >= slow && feed <= fast;
}

void RepairInt(int32_t& v, int32_t lo, int32_t hi, int32_t fallback) {
  if (v < lo || v > hi) v = fallback;
}

void RepairReal(double& v, double lo, double hi, double fallback) {
  if (!InRange(v, lo, hi)) v = fallback;
}

bool WriteAll(int fd, const void* data, size_t size, off_t at) {
  const auto* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = pwrite(fd, p, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
    at += n;
  }
  return true;
}

}  // namespace

int CheckReliefHeader(TReliefHeader& h) {
  if (h.HeaderSize != RELIEF_HEADER_SIZE) return 0;
  if (h.Columns < 1 || h.Columns > RELIEF_MAX_COLUMNS) return 0;
  if (h.Rows < 1 || h.Rows > RELIEF_MAX_ROWS) return 0;
  if (!StepInRange(h.StepS) || !StepInRange(h.StepS0)) return 0;
  if (h.IsRefined != 0 && h.IsRefined != 1) return 0;

  RepairInt(h.StepX, 32, 4800, GetAxisStepLen(0));
  RepairInt(h.StepY, 32, 4800, GetAxisStepLen(1));
  RepairInt(h.StepZ, 32, 3200, GetAxisStepLen(2));
  RepairReal(h.SecPerPoint, 0, 1000, 0);
  if (!FeedFits(h.VxSurf, h.StepX)) h.VxSurf = 0;
  if (!FeedFits(h.VyFast, h.StepY)) h.VyFast = 0;
  if (!FeedFits(h.VzSurf, h.StepZ)) h.VzSurf = 0;
  RepairInt(h.NTouches, 0, 100000, -1);
  RepairReal(h.PhiInterpGrad, 0.1, 45, -1.0);
  RepairReal(h.ZSafeUpLackMm, 0, 50, -1);
  RepairReal(h.DetailAngle, 0, 90, 25.0);
  RepairInt(h.DetailRange, 1, 100, 2);
  return 1;
}

int WriteBlankRelief(int fd, const TReliefHeader& h) {
  if (h.Columns < 1 || h.Rows < 1 || h.Columns > RELIEF_MAX_COLUMNS || h.Rows > RELIEF_MAX_ROWS)
    return 0;
  const int64_t size = ReliefFileSize(h.Columns, h.Rows);
  // A file cut to its length reads as zeros; the space is then reserved so that it is there.
  if (ftruncate(fd, 0) != 0 || ftruncate(fd, size) != 0) return 0;
  const int r = posix_fallocate(fd, 0, size);
  if (r != 0 && r != EOPNOTSUPP && r != EINVAL) return 0;
  return WriteAll(fd, &h, sizeof h, 0) ? 1 : 0;
}

int MapSurfFile(int fd, const TReliefHeader* h, TReliefMapping& m) {
  m = {};
  struct stat st {};
  if (fstat(fd, &st) != 0 || st.st_size < RELIEF_HEADER_SIZE) return 0;
  const auto length = static_cast<size_t>(st.st_size);
  void* p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) return 0;
  auto* base = static_cast<uint8_t*>(p);
  auto* hdr = reinterpret_cast<TReliefHeader*>(base);
  // The mapped header is checked on a copy, so that a refused file is left as it was.
  TReliefHeader checked = h ? *h : *hdr;
  const bool ok = (h || CheckReliefHeader(checked)) && checked.Columns >= 1 && checked.Rows >= 1 &&
                  checked.Columns <= RELIEF_MAX_COLUMNS && checked.Rows <= RELIEF_MAX_ROWS &&
                  ReliefFileSize(checked.Columns, checked.Rows) == st.st_size;
  if (!ok) {
    munmap(p, length);
    return 0;
  }
  if (!h) std::memcpy(hdr, &checked, sizeof checked);
  m.Map = base;
  m.Length = length;
  m.Hdr = hdr;
  m.Heights = reinterpret_cast<int16_t*>(base + RELIEF_HEADER_SIZE);
  m.Mask = base + RELIEF_HEADER_SIZE + int64_t{checked.Rows} * checked.Columns * 2;
  return 1;
}
