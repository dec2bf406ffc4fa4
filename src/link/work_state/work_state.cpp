/*
 * Converts a job's work state between its structure and a byte record of fixed layout closed by a
 * CRC. Tables pair byte positions with structure members, and writing and reading walk the same
 * tables, so the two directions cannot drift apart. The mode and the layer kind decide which rows
 * apply; bytes outside them travel along in Raw. Checks at compile time guard the layout and the
 * row order that decoding relies on. Decoding does not test the CRC, so a caller that needs an
 * intact record asks IsWorkStateCrcValid first.
 */
#include "link/work_state/work_state.h"

#include <algorithm>
#include <cstring>
#include <variant>

#include "common/files/le_bytes.h"
#include "common/math/checksums.h"

static_assert(WORK_STATE_CRC_AT == WORK_STATE_CRC_BYTES);

namespace {

// The record's fields are kept in scopes: every record, an engraving's (with the raster and the
// vector layer's own fields after 3812), a relief scanning's, and a milling's (a record of an
// unknown mode is read as a milling's). A field outside the record's scope is neither written
// nor read: its bytes belong to the other modes and are kept as they were.
enum class TScope : uint8_t { All, Engraving, Raster, Vector, Relief, Milling };

using TMaterialBytes = std::array<uint8_t, WORK_STATE_MATERIAL_BYTES>;
using TAmpBytes = std::array<uint8_t, WORK_STATE_AMP_TABLE_BYTES>;

// A member of the record, by its type: the byte layout follows from the type (32-bit integers,
// 64-bit doubles, runs of either, a path field, the material bytes, the toolpath information).
using TStateMember =
    std::variant<int32_t TWorkState::*, uint32_t TWorkState::*, int32_t (TWorkState::*)[2],
                 int32_t (TWorkState::*)[3], int32_t (TWorkState::*)[6],
                 double (TWorkState::*)[2], std::string TWorkState::*,
                 TMaterialBytes TWorkState::*, TAmpBytes TWorkState::*,
                 TMillPathInfo TWorkState::*, TReliefScanState TWorkState::*>;
using TPathMember = std::variant<int32_t TMillPathInfo::*, double TMillPathInfo::*,
                                 double (TMillPathInfo::*)[4]>;

using TReliefMember = std::variant<int16_t TReliefScanState::*, int32_t TReliefScanState::*>;

// One row of the record table. The same position may occur under different scopes: 1188 holds Lyr
// for an engraving and Path for a milling, and 3812 holds W for a raster layer and GPathCount for
// a vector layer. A new field needs a row here, or it is neither saved nor loaded.
struct TStateField {
  size_t At;
  TScope Scope;
  TStateMember Member;
};

// Positions count from the start of the toolpath information, because it lies at 3816 in a vector
// layer's record and at 1188 in a milling's: XMin at 20 ends up at 3836 or 1208.
struct TPathField {
  size_t At;
  TPathMember Member;
};

struct TReliefField {
  size_t At;
  TReliefMember Member;
};

// Every named field of the record at its byte position, for writing and reading alike.
constexpr TStateField STATE_FIELDS[] = {
    {0, TScope::All, &TWorkState::Mode},
    {4, TScope::All, &TWorkState::MCmd},
    {8, TScope::All, &TWorkState::TaskTraceId},
    {12, TScope::All, &TWorkState::StartFrame},
    {16, TScope::All, &TWorkState::IsSaveExit},
    {20, TScope::All, &TWorkState::IsStopExit},
    {24, TScope::All, &TWorkState::IsMillStartSel},
    {28, TScope::All, &TWorkState::IsAbsCoords},
    {32, TScope::All, &TWorkState::IsSetFocusAtWpz},
    {36, TScope::All, &TWorkState::OrigImgPath},
    {296, TScope::All, &TWorkState::RsErrCount},
    {300, TScope::All, &TWorkState::WTimeDone},
    {304, TScope::All, &TWorkState::RiBase},
    {308, TScope::All, &TWorkState::ZTchBase},
    {312, TScope::All, &TWorkState::ZTchBasePScan},
    {316, TScope::All, &TWorkState::ZCtlMode},
    {320, TScope::All, &TWorkState::PrescanZRef},
    {324, TScope::All, &TWorkState::StartPos},
    {336, TScope::All, &TWorkState::WZero},
    {348, TScope::All, &TWorkState::Scroll},
    {356, TScope::Engraving, &TWorkState::WorkSel},
    {380, TScope::Engraving, &TWorkState::WorkSelLockedWH},
    {396, TScope::Engraving, &TWorkState::Material},
    {1188, TScope::Engraving, &TWorkState::Lyr},
    {1192, TScope::Engraving, &TWorkState::NFrames},
    {1196, TScope::Engraving, &TWorkState::Xy0Mkm},
    {1204, TScope::Engraving, &TWorkState::IsVectorLyr},
    {1208, TScope::Engraving, &TWorkState::IsSecondPass},
    {1212, TScope::Engraving, &TWorkState::HasAmpTable},
    {1220, TScope::Engraving, &TWorkState::AmpTable0},
    {2244, TScope::Engraving, &TWorkState::AmpTable1},
    {3268, TScope::Engraving, &TWorkState::LayoutPath},
    {3528, TScope::Engraving, &TWorkState::OutlineWMkm},
    {3532, TScope::Engraving, &TWorkState::OutlineHMkm},
    {3536, TScope::Engraving, &TWorkState::StShape},
    {3540, TScope::Engraving, &TWorkState::StWpzPos},
    {3544, TScope::Engraving, &TWorkState::StWpzOfsX},
    {3548, TScope::Engraving, &TWorkState::StWpzOfsY},
    {3552, TScope::Engraving, &TWorkState::ContourPath},
    {3812, TScope::Raster, &TWorkState::W},
    {3816, TScope::Raster, &TWorkState::H},
    {3820, TScope::Raster, &TWorkState::VStartX},
    {3824, TScope::Raster, &TWorkState::VWork},
    {3828, TScope::Raster, &TWorkState::NWorkPixCur},
    {3832, TScope::Raster, &TWorkState::IsShowBmpMask},
    {3836, TScope::Raster, &TWorkState::IsBmpMaskInverted},
    {3840, TScope::Raster, &TWorkState::BmpMaskPath},
    {3812, TScope::Vector, &TWorkState::GPathCount},
    {3816, TScope::Vector, &TWorkState::Path},
    {RELIEF_STATE_AT, TScope::Relief, &TWorkState::Relief},
    {1188, TScope::Milling, &TWorkState::Path},
    {1304, TScope::Milling, &TWorkState::SpindleM},
    {1308, TScope::Milling, &TWorkState::SpindleS},
    {1312, TScope::Milling, &TWorkState::IsXScanGridExists},
    {1316, TScope::Milling, &TWorkState::IsXScanGridOn},
    {1320, TScope::Milling, &TWorkState::IsXScanGridApply},
};

// The relief scanner's state, from its own start.
constexpr TReliefField RELIEF_FIELDS[] = {
    {0, &TReliefScanState::ZLow},       {2, &TReliefScanState::ZHigh},
    {4, &TReliefScanState::ZTravel},    {8, &TReliefScanState::IsDiagPass},
    {12, &TReliefScanState::IsActive},  {16, &TReliefScanState::WinStep},
    {20, &TReliefScanState::StepX},     {24, &TReliefScanState::StepY},
    {28, &TReliefScanState::CurCol},    {32, &TReliefScanState::CurRow},
    {36, &TReliefScanState::PrevCol},   {40, &TReliefScanState::PrevRow},
    {44, &TReliefScanState::NUnmasked}, {48, &TReliefScanState::NMeasured},
    {52, &TReliefScanState::NInterp},
};

// The toolpath information, from its own start.
constexpr TPathField PATH_FIELDS[] = {
    {0, &TMillPathInfo::NLinesFile},
    {4, &TMillPathInfo::NVectors},
    {8, &TMillPathInfo::MillEndFrame},
    {12, &TMillPathInfo::LenMm},
    {20, &TMillPathInfo::XMin},
    {24, &TMillPathInfo::XMax},
    {28, &TMillPathInfo::YMin},
    {32, &TMillPathInfo::YMax},
    {36, &TMillPathInfo::ZMinNoSurf},
    {40, &TMillPathInfo::ZMaxNoSurf},
    {44, &TMillPathInfo::SelY0},
    {48, &TMillPathInfo::SelY1},
    {52, &TMillPathInfo::MillVOvrPercent},
    {56, &TMillPathInfo::IsMillOvrFF},
    {60, &TMillPathInfo::SceneDist},
    {68, &TMillPathInfo::ThingXOfs},
    {76, &TMillPathInfo::ThingYOfs},
    {84, &TMillPathInfo::CameraQuat},
};

// The bytes a member takes in the record.
struct TFieldBytes {
  // The size in memory equals the size in the record for plain numbers, their arrays and byte
  // arrays: StartPos at 324 takes 12 bytes and ends at 336, where WZero begins. Strings and the
  // nested structures have overloads of their own, since their size in memory says nothing about
  // the record.
  template <typename T>
  constexpr size_t operator()(T TWorkState::*) const {
    return sizeof(T);
  }
  constexpr size_t operator()(std::string TWorkState::*) const { return WORK_STATE_PATH_BYTES; }
  constexpr size_t operator()(TMillPathInfo TWorkState::*) const { return MILL_PATH_BYTES; }
  constexpr size_t operator()(TReliefScanState TWorkState::*) const { return RELIEF_STATE_BYTES; }
};

// The relief fields fill their 56 bytes without overlapping.
constexpr bool IsReliefLayoutSound() {
  size_t at = 0;
  for (const TReliefField& f : RELIEF_FIELDS) {
    if (f.At != at) return false;
    // Relies on int16_t being the first alternative of TReliefMember. Two 16-bit and thirteen
    // 32-bit fields give 4 + 52 = 56 bytes.
    at += f.Member.index() == 0 ? sizeof(int16_t) : sizeof(int32_t);
  }
  return at == RELIEF_STATE_BYTES;
}

// The fields of one scope (with those of every record and, for a layer's, of the engraving) lie apart, before the CRC, and the work
// mode comes first: reading learns the scope before any field that depends on it.
constexpr bool InLayout(TScope field, TScope scope) {
  // A raster or vector layer's record also carries the engraving fields, so those have to be
  // checked together with the layer's own.
  if (field == TScope::All || field == scope) return true;
  return field == TScope::Engraving && (scope == TScope::Raster || scope == TScope::Vector);
}

// The layer kind (1204) comes before every layer field, so reading learns it first.
constexpr bool IsLayerKindFirst() {
  // What counts is the order of the rows, not the byte positions: a layer row moved above
  // IsVectorLyr would be decoded while the layer kind still has its initial value.
  for (const TStateField& f : STATE_FIELDS) {
    if (f.Scope == TScope::Raster || f.Scope == TScope::Vector) return false;
    if (f.Member == TStateMember{&TWorkState::IsVectorLyr}) return true;
  }
  return false;
}

constexpr bool IsLayoutSound(TScope scope) {
  if (std::get<int32_t TWorkState::*>(STATE_FIELDS[0].Member) != &TWorkState::Mode) return false;
  for (const TStateField& a : STATE_FIELDS) {
    if (!InLayout(a.Scope, scope)) continue;
    const size_t aEnd = a.At + std::visit(TFieldBytes{}, a.Member);
    if (aEnd > WORK_STATE_CRC_AT) return false;
    for (const TStateField& b : STATE_FIELDS) {
      if (&a == &b || !InLayout(b.Scope, scope)) continue;
      // Two ranges overlap exactly when one begins inside the other. Each pair is met in both
      // orders, so testing where b begins is enough, and equal positions are caught too.
      if (b.At >= a.At && b.At < aEnd) return false;
    }
  }
  return true;
}
static_assert(IsLayoutSound(TScope::Raster) && IsLayoutSound(TScope::Vector) &&
              IsLayoutSound(TScope::Relief) && IsLayoutSound(TScope::Milling) &&
              IsLayerKindFirst() && IsReliefLayoutSound());

bool IsEngraving(const TWorkState& ws) { return ws.Mode == 0; }
bool IsRelief(const TWorkState& ws) { return ws.Mode == 1; }

// Judges by the values ws holds at the moment. While decoding these are still being filled in,
// which is why Mode and IsVectorLyr must be read before the fields that depend on them. A mode of
// 7, for example, selects the milling fields.
bool InScope(const TWorkState& ws, TScope scope) {
  switch (scope) {
    case TScope::All: return true;
    case TScope::Engraving: return IsEngraving(ws);
    case TScope::Raster: return IsEngraving(ws) && !ws.IsVectorLyr;
    case TScope::Vector: return IsEngraving(ws) && ws.IsVectorLyr;
    case TScope::Relief: return IsRelief(ws);
    case TScope::Milling: return !IsEngraving(ws) && !IsRelief(ws);
  }
  return false;
}

// The Put and Get overloads are chosen by the member's type when a table row is visited. Numbers
// are stored low byte first whatever the machine's own order, and a new member type needs an
// overload of both.
void Put(uint8_t* p, int16_t v) { PutLeU16(p, static_cast<uint16_t>(v)); }
void Put(uint8_t* p, int32_t v) { PutLe32(p, v); }
void Put(uint8_t* p, uint32_t v) { PutLe32(p, v); }
void Put(uint8_t* p, double v) { PutLeDouble(p, v); }
template <size_t N>
void Put(uint8_t* p, const std::array<uint8_t, N>& v) {
  std::memcpy(p, v.data(), N);
}

void Put(uint8_t* p, const std::string& path) {
  // The buffer starts as a copy of Raw, so without clearing, the tail of a longer earlier path
  // would remain behind a shorter new one.
  std::memset(p, 0, WORK_STATE_PATH_BYTES);
  std::memcpy(p, path.data(), std::min(path.size(), WORK_STATE_PATH_MAX));
}

// The element's Put must be declared above this template: for built-in types the compiler looks
// only at overloads visible here, not at later ones.
template <typename T, size_t N>
void Put(uint8_t* p, const T (&v)[N]) {
  for (size_t i = 0; i < N; ++i) Put(p + sizeof(T) * i, v[i]);
}

void Put(uint8_t* p, const TMillPathInfo& m) {
  for (const TPathField& f : PATH_FIELDS)
    std::visit([&](auto member) { Put(p + f.At, m.*member); }, f.Member);
}

void Get(const uint8_t* p, int16_t& v) { v = static_cast<int16_t>(GetLeU16(p)); }
void Get(const uint8_t* p, int32_t& v) { v = GetLe32(p); }
void Get(const uint8_t* p, uint32_t& v) { v = GetLeU32(p); }
void Get(const uint8_t* p, double& v) { v = GetLeDouble(p); }
template <size_t N>
void Get(const uint8_t* p, std::array<uint8_t, N>& v) {
  std::memcpy(v.data(), p, N);
}

// A field without its terminating zero is taken whole.
void Get(const uint8_t* p, std::string& path) {
  // The search stops at the end of the field, so a path that fills it does not run on into the
  // next one. Bytes behind the first zero are ignored.
  const auto* end = static_cast<const uint8_t*>(std::memchr(p, 0, WORK_STATE_PATH_BYTES));
  path.assign(reinterpret_cast<const char*>(p),
              end ? static_cast<size_t>(end - p) : WORK_STATE_PATH_BYTES);
}

template <typename T, size_t N>
void Get(const uint8_t* p, T (&v)[N]) {
  for (size_t i = 0; i < N; ++i) Get(p + sizeof(T) * i, v[i]);
}

void Get(const uint8_t* p, TMillPathInfo& m) {
  for (const TPathField& f : PATH_FIELDS)
    std::visit([&](auto member) { Get(p + f.At, m.*member); }, f.Member);
}

void Put(uint8_t* p, const TReliefScanState& r) {
  for (const TReliefField& f : RELIEF_FIELDS)
    std::visit([&](auto member) { Put(p + f.At, r.*member); }, f.Member);
}

void Get(const uint8_t* p, TReliefScanState& r) {
  for (const TReliefField& f : RELIEF_FIELDS)
    std::visit([&](auto member) { Get(p + f.At, r.*member); }, f.Member);
}

}  // namespace

// Returns the first path too long for its field, so that a caller can name it; an empty result
// means that the checked paths fit. A relief or milling record stores only OrigImgPath, so the
// other three are not looked at there.
std::string LongWorkStatePath(const TWorkState& ws) {
  const std::string* paths[] = {&ws.OrigImgPath, &ws.LayoutPath, &ws.ContourPath, &ws.BmpMaskPath};
  const int n = IsEngraving(ws) ? 4 : 1;
  for (int i = 0; i < n; ++i) {
    if (paths[i]->size() > WORK_STATE_PATH_MAX) return *paths[i];
  }
  return {};
}

// On a path that is too long it returns false and leaves out untouched, rather than storing a cut
// path that would name another file.
bool EncodeWorkState(const TWorkState& ws, TWorkStateBytes& out) {
  if (!LongWorkStatePath(ws).empty()) return false;
  // Starting from Raw keeps the bytes that no row in scope covers, so loading and saving a record
  // does not lose them.
  TWorkStateBytes b = ws.Raw;
  uint8_t* p = b.data();
  for (const TStateField& f : STATE_FIELDS) {
    if (InScope(ws, f.Scope))
      std::visit([&](auto member) { Put(p + f.At, ws.*member); }, f.Member);
  }
  // Has to follow the field loop, as the CRC is calculated from the bytes just written.
  PutLe32(p + WORK_STATE_CRC_AT, static_cast<uint32_t>(CalcWorkStateCrc(p)));
  out = b;
  return true;
}

// Members outside the record's scope keep their initial values, while their bytes stay available
// in Raw for the next EncodeWorkState.
TWorkState DecodeWorkState(const TWorkStateBytes& bytes) {
  TWorkState ws;
  ws.Raw = bytes;
  const uint8_t* p = bytes.data();
  // Table order matters here: the first row sets Mode, and IsVectorLyr is set before the first
  // raster or vector row is tested.
  for (const TStateField& f : STATE_FIELDS) {
    if (InScope(ws, f.Scope))
      std::visit([&](auto member) { Get(p + f.At, ws.*member); }, f.Member);
  }
  return ws;
}

// Calculates the CRC afresh and compares it with the stored one; the mode and the fields are not
// examined.
bool IsWorkStateCrcValid(const TWorkStateBytes& bytes) {
  return GetLeU32(bytes.data() + WORK_STATE_CRC_AT) == CalcWorkStateCrc(bytes.data());
}
