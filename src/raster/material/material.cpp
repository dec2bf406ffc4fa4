/*
 * Stores a material as one fixed-size record followed by up to two tone tables, and reads it back.
 * A word at the end of each curve in the record tells whether its table follows, the amplitude
 * table before the power table. Read and Write must therefore handle the parts in the same order.
 * Read ends with Check, and a failure at any stage leaves a default material. The copy operations
 * give every material tables of its own.
 */
#include "raster/material/material.h"

#include <algorithm>
#include <cstring>

#include "common/files/le_bytes.h"
#include "common/options/options_record.h"
#include "common/frame/state_queries.h"

namespace {

constexpr size_t OFS_HALFTONE = 56;
constexpr size_t OFS_NAME = 144;
constexpr size_t OFS_AC_A = 244;
constexpr size_t OFS_AC_P = 516;
// The CURVE_ offsets count from the start of a curve, the others from the start of the record: the
// table word of AC_A is at 244 + 268 = 512.
constexpr size_t CURVE_OFS_NODES = 12;
constexpr size_t CURVE_OFS_TABLE = 268;
constexpr size_t NODE_SIZE = 16;

static_assert(OFS_HALFTONE + HT_SCREEN_SIZE == 112, "the vector part follows the halftone");
static_assert(OFS_NAME + MATERIAL_NAME_LEN == OFS_AC_A, "the curves follow the name");
static_assert(CURVE_OFS_NODES + NODE_SIZE * MAX_AMP_NODES == CURVE_OFS_TABLE,
              "the table word follows the nodes");
static_assert(CURVE_OFS_TABLE + 4 == AMP_CURVE_SIZE, "the table word ends the curve");
static_assert(OFS_AC_A + AMP_CURVE_SIZE == OFS_AC_P, "the power curve follows");
static_assert(OFS_AC_P + AMP_CURVE_SIZE + 4 == MATERIAL_SIZE, "a reserved word ends the record");
static_assert(OFS_AC_A + CURVE_OFS_TABLE == MATERIAL_AC_A_TABLE_OFS);
static_assert(OFS_AC_P + CURVE_OFS_TABLE == MATERIAL_AC_P_TABLE_OFS);

using TRecordBytes = std::array<uint8_t, MATERIAL_SIZE>;

void WriteCurve(const TAmpCurve& c, uint8_t* out) {
  PutLe32(out + 0, c.NAmpNodes);
  PutLe32(out + 4, c.SetP_A1);
  PutLe32(out + 8, c.SetP_Amax);
  // All slots are written, whatever NAmpNodes says, so that a curve takes the same room in every
  // record.
  for (size_t i = 0; i < MAX_AMP_NODES; ++i) {
    uint8_t* n = out + CURVE_OFS_NODES + NODE_SIZE * i;
    PutLe32(n + 0, c.AmpNodes[i].Level);
    PutLe32(n + 4, c.AmpNodes[i].Value);
    PutLe32(n + 8, c.AmpNodes[i].BendLevel);
    PutLe32(n + 12, c.AmpNodes[i].BendValue);
  }
  PutLe32(out + CURVE_OFS_TABLE, c.HasTable() ? 1u : 0u);
}

// Returns whether the stored table word says a table follows.
bool ReadCurve(TAmpCurve& c, const uint8_t* in) {
  // Taken as stored, even when out of range; Check refuses a bad count later.
  c.NAmpNodes = GetLe32(in + 0);
  c.SetP_A1 = GetLe32(in + 4);
  c.SetP_Amax = GetLe32(in + 8);
  for (size_t i = 0; i < MAX_AMP_NODES; ++i) {
    const uint8_t* n = in + CURVE_OFS_NODES + NODE_SIZE * i;
    c.AmpNodes[i] = {GetLe32(n + 0), GetLe32(n + 4), GetLe32(n + 8), GetLe32(n + 12)};
  }
  return GetLeU32(in + CURVE_OFS_TABLE) != 0;
}

void WriteRecord(const TMaterial& m, uint8_t* out) {
  // The order of the array is the layout of the record: eight words at offsets 0 to 28. ReadRecord
  // lists the same fields, and the two must change together.
  const int32_t head[] = {m.MtMode,  m.CpStep,   m.V,       m.F,
                          m.IsTurbo, m.IsUnidir, m.NPasses, m.AmpRaster};
  for (size_t i = 0; i < std::size(head); ++i) PutLe32(out + 4 * i, head[i]);
  PutLe32(out + 32, m.SelTones0);
  PutLe32(out + 36, m.SelTones1);
  PutLe32(out + 40, m.ZClrnce);
  PutLe32(out + 44, m.CombC);
  PutLe32(out + 48, m.CombM);
  PutLe32(out + 52, m.Reserved52);
  WriteHtScreen(m.Halftone, out + OFS_HALFTONE);
  const int32_t vec[] = {m.VecZClrnce, m.VecCpStep,   m.VecA,    m.VecP,
                         m.VecFeed,    m.VecOverride, m.FastFeed};
  // Seven words fill offsets 112 to 136, which leaves 140 for the colour and 144 for the name.
  for (size_t i = 0; i < std::size(vec); ++i) PutLe32(out + 112 + 4 * i, vec[i]);
  PutLe32(out + 140, m.Color);
  std::memcpy(out + OFS_NAME, m.Name.data(), MATERIAL_NAME_LEN);
  WriteCurve(m.AC_A, out + OFS_AC_A);
  WriteCurve(m.AC_P, out + OFS_AC_P);
  PutLe32(out + 788, m.Reserved788);
}

void ReadRecord(TMaterial& m, const uint8_t* in, bool& hasA, bool& hasP) {
  int32_t* head[] = {&m.MtMode,  &m.CpStep,   &m.V,       &m.F,
                     &m.IsTurbo, &m.IsUnidir, &m.NPasses, &m.AmpRaster};
  for (size_t i = 0; i < std::size(head); ++i) *head[i] = GetLe32(in + 4 * i);
  m.SelTones0 = GetLeU32(in + 32);
  m.SelTones1 = GetLeU32(in + 36);
  m.ZClrnce = GetLe32(in + 40);
  m.CombC = GetLe32(in + 44);
  m.CombM = GetLe32(in + 48);
  m.Reserved52 = GetLe32(in + 52);
  m.Halftone = ReadHtScreen(in + OFS_HALFTONE);
  int32_t* vec[] = {&m.VecZClrnce, &m.VecCpStep,   &m.VecA,    &m.VecP,
                    &m.VecFeed,    &m.VecOverride, &m.FastFeed};
  for (size_t i = 0; i < std::size(vec); ++i) *vec[i] = GetLe32(in + 112 + 4 * i);
  m.Color = GetLeU32(in + 140);
  std::memcpy(m.Name.data(), in + OFS_NAME, MATERIAL_NAME_LEN);
  hasA = ReadCurve(m.AC_A, in + OFS_AC_A);
  hasP = ReadCurve(m.AC_P, in + OFS_AC_P);
  m.Reserved788 = GetLe32(in + 788);
}

bool ReadTable(TAmpCurve& c, const TMaterial::TReader& reader) {
  std::array<uint8_t, AMP_TABLE_BYTES> bytes{};
  // The bytes are read before MakeTable, so a failed read does not create a table.
  if (!reader(bytes.data(), bytes.size(), false)) return false;
  TAmpTable& t = c.MakeTable();
  for (size_t i = 0; i < t.size(); ++i) t[i] = GetLe32(bytes.data() + 4 * i);
  return true;
}

bool WriteTable(const TAmpTable& t, const TMaterial::TWriter& writer) {
  std::array<uint8_t, AMP_TABLE_BYTES> bytes{};
  for (size_t i = 0; i < t.size(); ++i) PutLe32(bytes.data() + 4 * i, t[i]);
  return writer(bytes.data(), bytes.size());
}

}  // namespace

TAmpCurve::TAmpCurve(const TAmpCurve& other)
    : NAmpNodes(other.NAmpNodes),
      SetP_A1(other.SetP_A1),
      SetP_Amax(other.SetP_Amax),
      AmpNodes(other.AmpNodes),
      Table(other.Table ? std::make_unique<TAmpTable>(*other.Table) : nullptr) {}

TAmpCurve& TAmpCurve::operator=(const TAmpCurve& other) {
  // Copies into a temporary and then moves from it, so a failed allocation leaves this curve
  // unchanged. It relies on the move assignment; without one the line would call itself.
  if (this != &other) *this = TAmpCurve(other);
  return *this;
}

// An existing table is returned with its entries, so a caller that needs fresh values must
// overwrite them.
TAmpTable& TAmpCurve::MakeTable() {
  if (!Table) Table = std::make_unique<TAmpTable>();
  return *Table;
}

std::string TMaterial::NameStr() const {
  // A name that fills the whole array has no terminator; the search then stops at the end.
  const auto end = std::find(Name.begin(), Name.end(), '\0');
  return std::string(Name.begin(), end);
}

void TMaterial::SetName(std::string_view name) {
  // Clears the tail of a longer former name, which would otherwise be saved too. A name that is
  // too long is cut, and name must not point into this material's own Name.
  Name.fill('\0');
  std::copy_n(name.begin(), std::min(name.size(), Name.size()), Name.begin());
}

bool TMaterial::Read(const TReader& reader, int& err, bool isLayoutDoc) {
  FreeMaterial(*this);
  TRecordBytes bytes{};
  if (!reader(bytes.data(), bytes.size(), true)) {
    err = MT_ERR_READ_RECORD;
    return false;
  }
  bool hasA = false, hasP = false;
  ReadRecord(*this, bytes.data(), hasA, hasP);
  // Tables are read even for a vector material, which drops them just below, so that the reader
  // gets past their bytes.
  if ((hasA && !ReadTable(AC_A, reader)) || (hasP && !ReadTable(AC_P, reader))) {
    FreeMaterial(*this);
    err = MT_ERR_READ_TABLE;
    return false;
  }
  if (MtMode == MT_VECTOR) {
    AC_A.DropTable();
    AC_P.DropTable();
  }
  if (!Check(err, XOptions, isLayoutDoc)) {
    FreeMaterial(*this);
    return false;
  }
  return true;
}

bool TMaterial::Write(const TWriter& writer) {
  // Dropped before the record is built, because the table words are taken from HasTable and must
  // match what is written after it. Writing thus changes a vector material that still had tables.
  if (MtMode == MT_VECTOR) {
    AC_A.DropTable();
    AC_P.DropTable();
  }
  TRecordBytes bytes{};
  WriteRecord(*this, bytes.data());
  if (!writer(bytes.data(), bytes.size())) return false;
  if (AC_A.HasTable() && !WriteTable(*AC_A.Table, writer)) return false;
  if (AC_P.HasTable() && !WriteTable(*AC_P.Table, writer)) return false;
  return true;
}

void FreeMaterial(TMaterial& m) { m = TMaterial(); }

// Despite the name, src stays intact and dst gets copies of its tables.
void MoveMaterial(TMaterial& dst, const TMaterial& src) { dst = src; }

// The machine kind at the moment of the call picks the field, so a reference kept across a change
// of machine still points to the former one.
int32_t& TMaterial::GetVecAPField() { return IsLaserEngrave() ? VecP : VecA; }

int32_t TMaterial::GetVecAPField() const { return IsLaserEngrave() ? VecP : VecA; }

bool TMaterial::HasMaterialTable() const {
  // Only the curve that the present machine uses counts: a material with just an amplitude table
  // has none on a laser machine.
  return CpStep > 0 && (IsLaserEngrave() ? AC_P : AC_A).HasTable();
}
