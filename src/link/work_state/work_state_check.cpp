/*
 * Decides whether a saved record can resume a job, and hands it out only when it can.
 * ReadWorkStateFile loads the record, then WsCheckRecord tests the source file and work mode
 * before the tests of that mode. The first failed test sets the error id, so their order decides
 * what the user is told. The tests read the current options and layer table, so the same file may
 * pass at one time and be refused at another.
 */
#include "link/work_state/work_state_check.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/files/file_info.h"
#include "common/files/le_bytes.h"
#include "common/files/regular_file.h"
#include "common/log/log.h"
#include "common/options/options_record.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "link/work_state/work_state_file.h"
#include "link/worker/work_thread.h"

namespace {

constexpr int WS_MODE_ENGRAVING = 0;
constexpr int WS_MODE_RELIEF = 1;
constexpr int WS_MODE_MILLING = 2;
constexpr int32_t WS_OVR_MIN = 5;
constexpr int32_t WS_OVR_MAX = 400;
constexpr size_t WS_BMP_HEADER_BYTES = 54;
constexpr int32_t WS_BMP_MAX_WIDTH = 30000;

// A short read is continued and an interrupted one repeated; end of file before size bytes is a
// failure.
bool WsReadAll(int fd, uint8_t* data, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fd, data + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

void WsCheckLog(int isVec, int result) {
  if (!IsLogOn()) return;
  char line[64];
  std::snprintf(line, sizeof line, "CheckWorkStateBmpHdr(IsVec = %d)=%d\n", isVec, result);
  gWorkThread.LogUi(line);
}

int WsHeaderMatches(const TWorkState& ws, int isVec) {
  const int fd = OpenRegularFile(ws.OrigImgPath, false);
  if (fd < 0) return 0;
  uint8_t h[WS_BMP_HEADER_BYTES] = {};
  // A vector source is compared by its leading 32-bit point count alone, so 4 bytes are enough; a
  // raster one needs the full bitmap header.
  const size_t need = isVec ? 4 : WS_BMP_HEADER_BYTES;
  const bool read = WsReadAll(fd, h, need);
  close(fd);
  if (!read) return 0;
  if (isVec) return GetLe32(h) == ws.GPathCount ? 1 : 0;
  const int32_t width = GetLe32(h + 18);
  // Height is compared with its sign, so a top-down bitmap, whose height is negative, does not
  // match a positive H.
  return width == ws.W && GetLe32(h + 22) == ws.H && GetLeU16(h + 26) == 1 &&
                 GetLeU16(h + 28) == 8 && GetLe32(h + 30) == 0 && width <= WS_BMP_MAX_WIDTH
             ? 1
             : 0;
}

int WsCheckEngraving(const TWorkState& ws) {
  if (ws.Lyr < 0 || ws.Lyr >= MAX_N_LAYERS) return WS_ERR_WRONG_FILE;
  if (!CheckWorkStateBmpHdr(ws, ws.IsVectorLyr)) return WS_ERR_PICTURE_CHANGED;
  if (ws.IsAbsCoords != XOptions.IsAbsCoords) return WS_ERR_ABS_COORDS;
  // The last frame is refused too, since nothing follows it: with 10 frames the highest start
  // accepted is 8.
  if (ws.StartFrame >= ws.NFrames - 1) return WS_ERR_FRAME;
  if (ws.IsVectorLyr) return CheckMillPathState(ws.Path, ws.StartFrame) ? 0 : WS_ERR_WRONG_FILE;
  if (!ws.BmpMaskPath.empty() && !FileExists(ws.BmpMaskPath)) return WS_ERR_NO_MASK;
  return 0;
}

int WsCheckRecord(const TWorkState& ws) {
  // A missing source and a different mode come first; these are the two refusals IsWorkStateDamage
  // does not count as damage.
  if (!FileExists(ws.OrigImgPath)) return WS_ERR_NO_PICTURE;
  if (ws.Mode != XOptions.Mode) return WS_ERR_WORK_MODE;
  switch (ws.Mode) {
    case WS_MODE_MILLING:
      return CheckMillPathState(ws.Path, ws.StartFrame) ? 0 : WS_ERR_WRONG_FILE;
    case WS_MODE_RELIEF:
      return CheckReliefState(ws) ? 0 : WS_ERR_WRONG_FILE;
    case WS_MODE_ENGRAVING:
      return WsCheckEngraving(ws);
    default:
      return WS_ERR_WRONG_FILE;
  }
}

}  // namespace

bool CheckMillPathState(const TMillPathInfo& m, int32_t frame) {
  // Frames run from 0 to NVectors - 1. Equal minimum and maximum are accepted, so a flat or
  // straight toolpath passes, and the override may be 5 to 400 percent inclusive.
  return frame >= 0 && frame < m.NVectors && m.NLinesFile > 0 && m.NVectors > 0 && m.LenMm > 0 &&
         m.XMin <= m.XMax && m.YMin <= m.YMax && m.ZMinNoSurf <= m.ZMaxNoSurf &&
         m.MillVOvrPercent >= WS_OVR_MIN && m.MillVOvrPercent <= WS_OVR_MAX;
}

bool CheckReliefState(const TWorkState& ws) {
  const TReliefScanState& r = ws.Relief;
  // The steps are signed (the serpentine's direction) and never longer than the window step,
  // which is at least one cell: a planner taking anything else back could walk forever.
  const auto within = [&r](int32_t step) { return std::abs(int64_t{step}) <= r.WinStep; };
  // With a window step of 4, a step of -4 passes and 5 fails. The widening to 64 bits keeps the
  // absolute value defined for the smallest int32.
  return r.WinStep >= 1 && within(r.StepX) && within(r.StepY) && r.NUnmasked >= 0 &&
         r.NMeasured >= 0 && r.NInterp >= 0;
}

// When the layer's source is the same file, that settles the match and the header is not read.
// Without such a layer the file's header decides.
int CheckWorkStateBmpHdr(const TWorkState& ws, int isVec) {
  const TLayer* layer = nullptr;
  if (gLayers) {
    if (ws.Lyr == -1) layer = gLayers->GetLyrAt(-1);
    else if (ws.Lyr >= 0 && ws.Lyr < MAX_N_LAYERS) layer = &gLayers->GetLyr(ws.Lyr);
  }
  const int result =
      layer && !layer->SrcPath.empty() && IsSameFile(layer->SrcPath, ws.OrigImgPath)
          ? 1
          : WsHeaderMatches(ws, isVec);
  WsCheckLog(isVec, result);
  return result;
}

bool IsWorkStateDamage(int errId) {
  return errId != 0 && errId != WS_ERR_NO_PICTURE && errId != WS_ERR_WORK_MODE;
}

TWorkStateRead ReadWorkStateFile(const std::string& path) {
  TWorkStateRead r;
  TWorkState ws;
  const TWorkStateFileResult file = ReadWorkStateRecord(path, ws);
  // No file leaves the error at 0, so callers must look at Ws, not at ErrId, to know whether there
  // is a record.
  if (file == TWorkStateFileResult::NoFile) return r;
  if (file != TWorkStateFileResult::Ok) {
    r.ErrId = WS_ERR_WRONG_FILE;
    return r;
  }
  r.ErrId = WsCheckRecord(ws);
  if (r.ErrId == 0) r.Ws = std::move(ws);
  return r;
}
