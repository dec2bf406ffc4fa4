/*
 * Opens or creates the working file of a relief, maps it and brings the object, the file header
 * and the scan options into line. When creating, the options and the object's Columns and Rows
 * fill the header, and the mask is then built from a picture or an ellipse. When opening, the
 * direction is reversed: the header overwrites the options and the object's fields.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_file.h"
#include "common/files/regular_file.h"

void TRelief::FillHeader(TReliefHeader& h, bool intoFile, int32_t workTimeMs) {
  // A fresh header starts as zeros, so its reserved bytes are defined; with intoFile the caller's
  // bytes not set below are kept and go to the mapped header.
  if (!intoFile) std::memset(&h, 0, sizeof h);
  const TSurfScanOpt& s = XOptions.ScanOpt;
  std::memcpy(h.Version, "122", 4);
  h.HeaderSize = RELIEF_HEADER_SIZE;
  h.Columns = Columns;
  h.Rows = Rows;
  h.StepS = s.SurfStepS;
  h.StepS0 = s.SurfStepS0;
  h.StepX = GetAxisStepLen(0);
  h.StepY = GetAxisStepLen(1);
  // 16 units of 1/16000 mm make 0.001 mm, so a value of 10 gives 160, a height unit of 0.01 mm.
  h.StepZ = XOptions.K_ld_mkm * 16;
  h.SecPerPoint = SecPerPoint;
  h.IsRefined = IsRefined;
  h.VxSurf = s.VxSurf;
  h.VyFast = XOptions.VyFast;
  h.VzSurf = s.VzSurf;
  h.NTouches = NTouches;
  // -1 leaves the work time already in h.
  if (workTimeMs != -1) h.WorkTimeMs = workTimeMs;
  h.PhiInterpGrad = s.PhiInterpGrad;
  h.ZSafeUpLackMm = s.ZSafeUpLackMm;
  h.DetailAngle = s.DetailAngle;
  h.DetailRange = s.DetailRange;
  if (intoFile && Hdr) std::memcpy(Hdr, &h, sizeof h);
}

namespace {

// Reads the first bytes of the file; false when it is shorter.
bool ReadHeaderAt(int fd, TReliefHeader& h) {
  // pread takes its own offset, so the file position does not move; a short read goes on where it
  // stopped.
  size_t done = 0;
  auto* p = reinterpret_cast<uint8_t*>(&h);
  while (done < sizeof h) {
    const ssize_t n = pread(fd, p + done, sizeof h - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

// Returns 1 on success and 0 on failure, after closing what was opened. The previous file is
// closed first in either case.
int TRelief::OpenFile(const std::string& workPath, bool create) {
  CloseFile(false);
  const int fd = create ? CreateRegularFile(workPath, true) : OpenRegularFile(workPath, true);
  if (fd < 0) return 0;
  Fd = fd;
  WorkPath = workPath;

  TReliefHeader h{};
  TReliefMapping m;
  bool ok = false;
  if (create) {
    Stride = ReliefStride(Columns);
    FillHeader(h, false, 0);
    ok = WriteBlankRelief(fd, h) && MapSurfFile(fd, &h, m);
  } else {
    ok = ReadHeaderAt(fd, h) && CheckReliefHeader(h) && MapSurfFile(fd, nullptr, m);
  }
  if (!ok) {
    CloseFile(false);
    return 0;
  }
  // These must be set before the mask is built, since the mask methods below work through the
  // members.
  Map = m.Map;
  MapLen = m.Length;
  Hdr = m.Hdr;
  Heights = m.Heights;
  Mask = m.Mask;

  if (create) {
    TSurfScanOpt& s = XOptions.ScanOpt;
    if (!s.MaskImgName.empty()) {
      if (!LoadMaskPicture()) {
        CloseFile(false);
        return 0;
      }
    } else if (s.SurfIsEllipse) {
      MaskEllipse();
    }
    // Unmasked islands of up to 40 cells are masked as well.
    AbsorbSmallRegions(false, 0, RM_OUTSIDE);
    return 1;
  }

  const TReliefHeader& f = *Hdr;  // as repaired in the file
  TSurfScanOpt& s = XOptions.ScanOpt;
  s.SurfStepS = f.StepS;
  s.SurfStepS0 = f.StepS0;
  s.DetailAngle = f.DetailAngle;
  s.DetailRange = f.DetailRange;
  Columns = f.Columns;
  Stride = ReliefStride(f.Columns);
  Rows = f.Rows;
  IsRefined = f.IsRefined;
  SecPerPoint = f.SecPerPoint;
  ZUnit = f.StepZ / 16000.0;
  NTouches = 0;
  // The size runs from the first point to the last: 101 columns at 0.1 mm span 10 mm.
  s.SurfImgWMm = (Columns - 1) * s.SurfStepS;
  s.SurfImgHMm = (Rows - 1) * s.SurfStepS;
  // Transient marks stored in the file are dropped on opening.
  MaskRect(RM_TRANSIENT, 0, nullptr);
  return 1;
}
