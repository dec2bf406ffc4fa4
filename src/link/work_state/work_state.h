#pragma once
// The work-state record: what an interrupted job needs to be resumed after a pause, a link
// failure or a restart of the program. 4104 bytes, little-endian, with a CRC-16 of the first 4100
// bytes stored as a 32-bit value at 4100. The named fields below are the ones the program writes
// or reads; every other byte of a record that was read is kept as it was and written back.

#include <array>
#include <climits>
#include <cstdint>
#include <string>

constexpr size_t WORK_STATE_SIZE = 4104;
constexpr size_t WORK_STATE_CRC_AT = 4100;
// Bytes of each path field, its terminating zero included.
constexpr size_t WORK_STATE_PATH_BYTES = 260;
constexpr size_t WORK_STATE_MATERIAL_BYTES = 792;
// One amplitude-curve table of the material: 256 int32.
constexpr size_t WORK_STATE_AMP_TABLE_BYTES = 1024;
// MCMD_VECTOR: the command kind of the record a start prepares; a running job's record carries
// its own command's kind.
constexpr int32_t WORK_STATE_KIND = 7;

using TWorkStateBytes = std::array<uint8_t, WORK_STATE_SIZE>;

// The toolpath block (TMillPathInfo) takes 116 bytes: at 1188 in milling, at 3816 for a vector
// layer in engraving.
constexpr size_t MILL_PATH_BYTES = 116;
constexpr size_t MILL_PATH_AT_MILLING = 1188;
constexpr size_t MILL_PATH_AT_VECTOR = 3816;

// What identifies the toolpath of a job and the view of it; at 1188 in milling, at 3816 in
// engraving.
struct TMillPathInfo {
  int32_t NLinesFile = 0;
  int32_t NVectors = 0;
  int32_t MillEndFrame = 0;
  double LenMm = 0;
  int32_t XMin = 0, XMax = 0, YMin = 0, YMax = 0, ZMinNoSurf = 0, ZMaxNoSurf = 0;
  int32_t SelY0 = 0, SelY1 = 0;
  int32_t MillVOvrPercent = 0;
  int32_t IsMillOvrFF = 0;
  // The 3D view's camera; zeros when there is no 3D view.
  double SceneDist = 0, ThingXOfs = 0, ThingYOfs = 0;
  double CameraQuat[4] = {};
  bool operator==(const TMillPathInfo&) const = default;
};

// The relief scanner's state in a relief-scanning record, 56 bytes at 1188: its height range, the
// scan set-up and planner values a scan goes on from (steps signed, the serpentine's direction),
// the next cell to measure and the last one handed to the controller, and its point counts.
constexpr size_t RELIEF_STATE_AT = 1188;
constexpr size_t RELIEF_STATE_BYTES = 56;

struct TReliefScanState {
  int16_t ZLow = 0, ZHigh = 0;
  int32_t ZTravel = 0, IsDiagPass = 0, IsActive = 0;
  int32_t WinStep = 0, StepX = 0, StepY = 0;
  int32_t CurCol = 0, CurRow = 0, PrevCol = 0, PrevRow = 0;
  int32_t NUnmasked = 0, NMeasured = 0, NInterp = 0;
  bool operator==(const TReliefScanState&) const = default;
};

struct TWorkState {
  int32_t Mode = 0;  // 0 engraving, 1 relief scanning, 2 milling
  int32_t MCmd = WORK_STATE_KIND;
  int32_t TaskTraceId = -1;
  int32_t StartFrame = 0;  // start frame, or toolpath line
  int32_t IsSaveExit = 0;
  int32_t IsStopExit = 0;
  int32_t IsMillStartSel = 0;  // 1: started by the milling start
  int32_t IsAbsCoords = 0;
  int32_t IsSetFocusAtWpz = 0;
  std::string OrigImgPath;  // engraving: the layer's source; else the toolpath's file
  int32_t RsErrCount = 0;
  int32_t WTimeDone = 0;
  int32_t RiBase = -10000000;
  int32_t ZTchBase = INT_MAX;  // the prescan base of the start; INT_MAX unknown
  int32_t ZTchBasePScan = INT_MAX;
  int32_t ZCtlMode = 0;
  int32_t PrescanZRef = INT_MAX;  // the prescan's reference Z (ZRef); INT_MAX none
  int32_t StartPos[3] = {};  // absolute steps
  int32_t WZero[3] = {};     // the workpiece zero point, steps
  int32_t Scroll[2] = {};    // the work view's scroll position

  // Engraving.
  // The main frame's work-region selection: left, top, right, bottom, the layer it belongs to
  // (-2 all layers), the proportions-locked flag; then the locked width and height.
  int32_t WorkSel[6] = {0, 0, 0, 0, -2, 0};
  double WorkSelLockedWH[2] = {};
  std::array<uint8_t, WORK_STATE_MATERIAL_BYTES> Material{};
  int32_t Lyr = 0;
  int32_t NFrames = 0;
  int32_t Xy0Mkm[2] = {};
  int32_t IsVectorLyr = 0;
  int32_t IsSecondPass = 0;
  // The material's two amplitude-curve tables, each with its flag (1 when it follows).
  int32_t HasAmpTable[2] = {};
  std::array<uint8_t, WORK_STATE_AMP_TABLE_BYTES> AmpTable0{};
  std::array<uint8_t, WORK_STATE_AMP_TABLE_BYTES> AmpTable1{};
  // Raster layers.
  int32_t W = 0, H = 0, VStartX = 0, VWork = 0;
  uint32_t NWorkPixCur = 0;
  int32_t IsShowBmpMask = 0, IsBmpMaskInverted = 0;
  std::string BmpMaskPath;
  std::string LayoutPath;
  // The workpiece outline shown by the work display and its contour file.
  int32_t OutlineWMkm = 0, OutlineHMkm = 0, StShape = 0, StWpzPos = 0, StWpzOfsX = 0,
          StWpzOfsY = 0;
  std::string ContourPath;
  int32_t GPathCount = 0;

  // Relief scanning.
  TReliefScanState Relief;

  // Milling.
  int32_t SpindleM = 0;  // 'C' 67, 'D' 68, 'E' 69
  int32_t SpindleS = 0;
  int32_t IsXScanGridExists = 0;
  int32_t IsXScanGridOn = 0;
  int32_t IsXScanGridApply = 0;

  TMillPathInfo Path;

  // The record as it was last read or written; its bytes outside the named fields are kept.
  TWorkStateBytes Raw{};

  bool operator==(const TWorkState&) const = default;
};

// The longest path a path field takes, in bytes of UTF-8.
constexpr size_t WORK_STATE_PATH_MAX = WORK_STATE_PATH_BYTES - 1;

// The first path of the record that does not fit its field, empty when all fit. The fields of
// the record's work mode only.
std::string LongWorkStatePath(const TWorkState& ws);
// The record's bytes with its CRC into out; false, out unchanged, when a path does not fit its
// field (a path is never cut).
bool EncodeWorkState(const TWorkState& ws, TWorkStateBytes& out);
// The record read from its bytes; the CRC is not checked here.
TWorkState DecodeWorkState(const TWorkStateBytes& bytes);
// The CRC stored at 4100 matches the record's bytes.
bool IsWorkStateCrcValid(const TWorkStateBytes& bytes);
