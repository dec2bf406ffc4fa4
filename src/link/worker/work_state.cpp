/*
 * Translates between the in-memory work state and its fixed-size byte image, little-endian and at
 * explicit offsets. The header fields up to the scroll position sit at the same place in every
 * image; behind them the mode selects one of two layouts, for engraving or for anything else.
 * Encoding starts from the bytes kept in Raw and overwrites just the fields of the current layout,
 * so a decoded image that is changed and encoded again keeps the bytes no field covers. The
 * checksum is written last on encoding; decoding leaves checking it to the caller.
 */
#include "link/worker/work_state.h"

#include <algorithm>
#include <cstring>

#include "common/files/le_bytes.h"
#include "common/math/checksums.h"

// Stops the build when the checksum's offset and WORK_STATE_CRC_BYTES drift apart, so neither
// constant can be changed alone.
static_assert(WORK_STATE_CRC_AT == WORK_STATE_CRC_BYTES);

namespace {

// Byte positions of the fields.
enum : size_t {
  AT_MODE = 0,
  AT_MCMD = 4,
  AT_TASK_TRACE = 8,
  AT_START_FRAME = 12,
  AT_SAVE_EXIT = 16,
  AT_STOP_EXIT = 20,
  AT_MILL_START = 24,
  AT_ABS_COORDS = 28,
  AT_FOCUS_AT_WPZ = 32,
  AT_ORIG_PATH = 36,
  AT_RS_ERRORS = 296,
  AT_WTIME_DONE = 300,
  AT_RIBASE = 304,
  AT_ZTCH_BASE = 308,
  AT_ZTCH_BASE_PSCAN = 312,
  AT_ZCTL_MODE = 316,
  AT_RESERVED_320 = 320,
  AT_START_POS = 324,
  AT_WZERO = 336,
  AT_SCROLL = 348,
  AT_VIEW_VALUES = 356,
  // Shares offset 1188 with AT_PATH_OTHER below: in an engraving image the layer's integers start
  // here, in the others the toolpath block does. Which one is meant can be told from the mode
  // alone.
  AT_MATERIAL = 396,
  AT_LYR = 1188,  // then NFrames .. IsSecondPass, and for raster layers w, h, V_StartX, V_Work,
                  // pixels done, mask shown, mask inverted
  AT_NFRAMES = 1192,
  AT_XY0 = 1196,
  AT_VECTOR_LYR = 1204,
  AT_DISPLAY_VALUE = 1208,
  AT_SECOND_PASS = 1212,
  AT_SPINDLE_M = 1304,
  AT_SPINDLE_S = 1308,
  AT_SCAN_GRID_EXISTS = 1312,
  AT_SCAN_GRID_ON = 1316,
  AT_SCAN_GRID_APPLY = 1320,
  AT_MASK_PATH = 1324,
  AT_LAYOUT_PATH = 3268,
  AT_OUTLINE = 3528,
  AT_CONTOUR_PATH = 3552,
  AT_GPATH_COUNT = 3812,
  AT_PATH_ENGRAVING = 3816,
  AT_PATH_OTHER = 1188,
};

// Selects the layout for encoding, decoding and the path check, so the three must go on using this
// one test. Every mode other than 0 takes the second layout.
bool IsEngraving(const TWorkState& ws) { return ws.Mode == 0; }

// The field is cleared first because the buffer begins as a copy of Raw: without that, the tail of
// a longer earlier path would stay behind a shorter new one.
void PutPath(uint8_t* p, const std::string& path) {
  std::memset(p, 0, WORK_STATE_PATH_BYTES);
  std::memcpy(p, path.data(), std::min(path.size(), WORK_STATE_PATH_MAX));
}

// A field without its terminating zero is taken whole.
std::string GetPath(const uint8_t* p) {
  // The search is bounded by the field, so a path that fills it completely does not run on into
  // the next field.
  const auto* end = static_cast<const uint8_t*>(std::memchr(p, 0, WORK_STATE_PATH_BYTES));
  return std::string(reinterpret_cast<const char*>(p),
                     end ? static_cast<size_t>(end - p) : WORK_STATE_PATH_BYTES);
}

// Value i lands at p + 4 * i, so the order of the caller's array is the order in the image.
void PutInts(uint8_t* p, const int32_t* v, int n) {
  for (int i = 0; i < n; ++i) PutLe32(p + 4 * i, v[i]);
}

void GetInts(const uint8_t* p, int32_t* v, int n) {
  for (int i = 0; i < n; ++i) v[i] = GetLe32(p + 4 * i);
}

// The block takes 84 bytes, the last double starting at 76. In the second layout it therefore
// covers 1188 to 1271 and ends before the spindle fields at 1304. Doubles start at offsets such as
// 12, which is why the fields go through byte helpers and not through a struct laid over the
// buffer.
void PutPathInfo(uint8_t* p, const TMillPathInfo& m) {
  PutLe32(p + 0, m.NLinesFile);
  PutLe32(p + 4, m.NVectors);
  PutLe32(p + 8, m.MillEndFrame);
  PutLeDouble(p + 12, m.LenMm);
  const int32_t bounds[6] = {m.XMin, m.XMax, m.YMin, m.YMax, m.ZMinNoSurf, m.ZMaxNoSurf};
  PutInts(p + 20, bounds, 6);
  PutLe32(p + 44, m.SelY0);
  PutLe32(p + 48, m.SelY1);
  PutLe32(p + 52, m.MillVOvrPercent);
  PutLe32(p + 56, m.IsMillOvrFF);
  PutLeDouble(p + 60, m.SceneDist);
  PutLeDouble(p + 68, m.ThingXOfs);
  PutLeDouble(p + 76, m.ThingYOfs);
}

// Offsets and the order of the six bounds must match PutPathInfo exactly; a change in one needs
// the same change in the other.
TMillPathInfo GetPathInfo(const uint8_t* p) {
  TMillPathInfo m;
  m.NLinesFile = GetLe32(p + 0);
  m.NVectors = GetLe32(p + 4);
  m.MillEndFrame = GetLe32(p + 8);
  m.LenMm = GetLeDouble(p + 12);
  int32_t bounds[6];
  GetInts(p + 20, bounds, 6);
  m.XMin = bounds[0];
  m.XMax = bounds[1];
  m.YMin = bounds[2];
  m.YMax = bounds[3];
  m.ZMinNoSurf = bounds[4];
  m.ZMaxNoSurf = bounds[5];
  m.SelY0 = GetLe32(p + 44);
  m.SelY1 = GetLe32(p + 48);
  m.MillVOvrPercent = GetLe32(p + 52);
  m.IsMillOvrFF = GetLe32(p + 56);
  m.SceneDist = GetLeDouble(p + 60);
  m.ThingXOfs = GetLeDouble(p + 68);
  m.ThingYOfs = GetLeDouble(p + 76);
  return m;
}

}  // namespace

// Returns the first path that does not fit its field, or an empty string when all fit. The empty
// result is unambiguous, since an empty path is never too long.
std::string LongWorkStatePath(const TWorkState& ws) {
  // OrigImgPath must stay first: outside engraving n is 1 and it is the one path checked, because
  // the other three are not written then.
  const std::string* paths[] = {&ws.OrigImgPath, &ws.LayoutPath, &ws.ContourPath, &ws.BmpMaskPath};
  const int n = IsEngraving(ws) ? 4 : 1;
  for (int i = 0; i < n; ++i) {
    if (paths[i]->size() > WORK_STATE_PATH_MAX) return *paths[i];
  }
  return {};
}

// Returns false and leaves out untouched when a path is too long, rather than storing it cut
// short.
bool EncodeWorkState(const TWorkState& ws, TWorkStateBytes& out) {
  if (!LongWorkStatePath(ws).empty()) return false;
  TWorkStateBytes b = ws.Raw;
  uint8_t* p = b.data();
  const int32_t head[] = {ws.Mode,       ws.MCmd,       ws.TaskTraceId,    ws.StartFrame,
                          ws.IsSaveExit, ws.IsStopExit, ws.IsMillStartSel, ws.IsAbsCoords,
                          ws.IsSetFocusAtWpz};
  // Nine integers fill bytes 0 to 35, right up to the path field at 36.
  PutInts(p + AT_MODE, head, 9);
  PutPath(p + AT_ORIG_PATH, ws.OrigImgPath);
  const int32_t counters[] = {ws.RsErrCount, ws.WTimeDone,     ws.RiBase,  ws.ZTchBase,
                              ws.ZTchBasePScan, ws.ZCtlMode, ws.Reserved320};
  PutInts(p + AT_RS_ERRORS, counters, 7);
  PutInts(p + AT_START_POS, ws.StartPos, 3);
  PutInts(p + AT_WZERO, ws.WZero, 3);
  PutInts(p + AT_SCROLL, ws.Scroll, 2);
  if (IsEngraving(ws)) {
    for (int i = 0; i < 5; ++i) PutLeDouble(p + AT_VIEW_VALUES + 8 * i, ws.ViewValues[i]);
    std::memcpy(p + AT_MATERIAL, ws.Material.data(), WORK_STATE_MATERIAL_BYTES);
    // The array order is the image order: 14 values from 1188 on, so Lyr is at 1188, IsSecondPass
    // at 1212 and the last one at 1240.
    const int32_t layer[] = {ws.Lyr,         ws.NFrames,      ws.Xy0Mkm[0],    ws.Xy0Mkm[1],
                             ws.IsVectorLyr, ws.DisplayValue, ws.IsSecondPass, ws.W,
                             ws.H,           ws.VStartX,      ws.VWork,        static_cast<int32_t>(ws.NWorkPixCur),
                             ws.IsShowBmpMask, ws.IsBmpMaskInverted};
    PutInts(p + AT_LYR, layer, 14);
    PutPath(p + AT_MASK_PATH, ws.BmpMaskPath);
    PutPath(p + AT_LAYOUT_PATH, ws.LayoutPath);
    const int32_t outline[] = {ws.OutlineWMkm, ws.OutlineHMkm, ws.StShape,
                               ws.StWpzPos,    ws.StWpzOfsX,   ws.StWpzOfsY};
    PutInts(p + AT_OUTLINE, outline, 6);
    PutPath(p + AT_CONTOUR_PATH, ws.ContourPath);
    PutLe32(p + AT_GPATH_COUNT, ws.GPathCount);
    PutPathInfo(p + AT_PATH_ENGRAVING, ws.Path);
  } else {
    PutPathInfo(p + AT_PATH_OTHER, ws.Path);
    const int32_t mill[] = {ws.SpindleM, ws.SpindleS, ws.IsXScanGridExists, ws.IsXScanGridOn,
                            ws.IsXScanGridApply};
    PutInts(p + AT_SPINDLE_M, mill, 5);
  }
  // Has to follow every other write, since the checksum is calculated over the finished bytes.
  PutLe32(p + WORK_STATE_CRC_AT, static_cast<uint32_t>(CalcWorkStateCrc(p)));
  out = b;
  return true;
}

// Accepts any bytes; callers that need intact data ask IsWorkStateCrcValid first. Fields belonging
// to the other layout keep the initial values of TWorkState.
TWorkState DecodeWorkState(const TWorkStateBytes& bytes) {
  TWorkState ws;
  // Kept whole so that a later EncodeWorkState can carry over the bytes that have no field.
  ws.Raw = bytes;
  const uint8_t* p = bytes.data();
  int32_t head[9];
  GetInts(p + AT_MODE, head, 9);
  // Must be set before IsEngraving is asked below, which reads it to choose the layout.
  ws.Mode = head[0];
  ws.MCmd = head[1];
  ws.TaskTraceId = head[2];
  ws.StartFrame = head[3];
  ws.IsSaveExit = head[4];
  ws.IsStopExit = head[5];
  ws.IsMillStartSel = head[6];
  ws.IsAbsCoords = head[7];
  ws.IsSetFocusAtWpz = head[8];
  ws.OrigImgPath = GetPath(p + AT_ORIG_PATH);
  int32_t counters[7];
  GetInts(p + AT_RS_ERRORS, counters, 7);
  ws.RsErrCount = counters[0];
  ws.WTimeDone = counters[1];
  ws.RiBase = counters[2];
  ws.ZTchBase = counters[3];
  ws.ZTchBasePScan = counters[4];
  ws.ZCtlMode = counters[5];
  ws.Reserved320 = counters[6];
  GetInts(p + AT_START_POS, ws.StartPos, 3);
  GetInts(p + AT_WZERO, ws.WZero, 3);
  GetInts(p + AT_SCROLL, ws.Scroll, 2);
  if (IsEngraving(ws)) {
    for (int i = 0; i < 5; ++i) ws.ViewValues[i] = GetLeDouble(p + AT_VIEW_VALUES + 8 * i);
    std::memcpy(ws.Material.data(), p + AT_MATERIAL, WORK_STATE_MATERIAL_BYTES);
    int32_t layer[14];
    GetInts(p + AT_LYR, layer, 14);
    ws.Lyr = layer[0];
    ws.NFrames = layer[1];
    ws.Xy0Mkm[0] = layer[2];
    ws.Xy0Mkm[1] = layer[3];
    ws.IsVectorLyr = layer[4];
    ws.DisplayValue = layer[5];
    ws.IsSecondPass = layer[6];
    ws.W = layer[7];
    ws.H = layer[8];
    ws.VStartX = layer[9];
    ws.VWork = layer[10];
    // Undoes the cast made on encoding: a count of 3000000000 travels as -1294967296 and comes
    // back unchanged.
    ws.NWorkPixCur = static_cast<uint32_t>(layer[11]);
    ws.IsShowBmpMask = layer[12];
    ws.IsBmpMaskInverted = layer[13];
    ws.BmpMaskPath = GetPath(p + AT_MASK_PATH);
    ws.LayoutPath = GetPath(p + AT_LAYOUT_PATH);
    int32_t outline[6];
    GetInts(p + AT_OUTLINE, outline, 6);
    ws.OutlineWMkm = outline[0];
    ws.OutlineHMkm = outline[1];
    ws.StShape = outline[2];
    ws.StWpzPos = outline[3];
    ws.StWpzOfsX = outline[4];
    ws.StWpzOfsY = outline[5];
    ws.ContourPath = GetPath(p + AT_CONTOUR_PATH);
    ws.GPathCount = GetLe32(p + AT_GPATH_COUNT);
    ws.Path = GetPathInfo(p + AT_PATH_ENGRAVING);
  } else {
    ws.Path = GetPathInfo(p + AT_PATH_OTHER);
    int32_t mill[5];
    GetInts(p + AT_SPINDLE_M, mill, 5);
    ws.SpindleM = mill[0];
    ws.SpindleS = mill[1];
    ws.IsXScanGridExists = mill[2];
    ws.IsXScanGridOn = mill[3];
    ws.IsXScanGridApply = mill[4];
  }
  return ws;
}

bool IsWorkStateCrcValid(const TWorkStateBytes& bytes) {
  return GetLeU32(bytes.data() + WORK_STATE_CRC_AT) == CalcWorkStateCrc(bytes.data());
}
