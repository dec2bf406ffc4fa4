/*
 * Pins down the stored form of a material: a fixed-size record, followed by the amplitude table
 * and then the power table when present. SampleMaterial fills the fields, WriteAll collects the
 * bytes Write produces, and TByteReader feeds them back to Read, which also runs the material
 * check. The tests compare byte offsets, cut the input short, alter single words in it, and look
 * at what is left in the material afterwards. Copying and freeing are covered at the end, where
 * table ownership matters.
 */
#include "raster/material/material.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "common/files/le_bytes.h"
#include "common/units/units.h"

namespace {

using TBytes = std::vector<uint8_t>;

// Reading checks the material against the impact machine's amplitude range.
class MaterialTest : public ::testing::Test {
 protected:
  void SetUp() override { SetAmpScale(false); }
};

// A material with a distinct value in every field and a table on the amplitude curve.
TMaterial SampleMaterial() {
  TMaterial m;
  m.MtMode = MT_COMBINED;
  m.CpStep = 4800;
  m.V = 7200;
  m.F = 4000;
  m.IsTurbo = 1;
  m.IsUnidir = 1;
  m.NPasses = 3;
  m.AmpRaster = 2;
  m.SelTones0 = 0xFFFFFFFFu;
  m.SelTones1 = 0x80000001u;
  m.ZClrnce = 350;
  m.CombC = 80;
  m.CombM = 4;
  m.Reserved52 = 52;
  m.Halftone = {1, 2, 5, 4, 6, 7, 8, 28, 0.4, 140, 256, 2.0};
  m.VecZClrnce = 450;
  m.VecCpStep = 100;
  m.VecA = 6000;
  m.VecP = 1200;
  m.VecFeed = 10000;
  m.VecOverride = 100;
  m.FastFeed = 1;
  m.Color = 0x00A0B0C0u;
  m.SetName("Granite");
  m.AC_A.NAmpNodes = 3;
  m.AC_A.SetP_A1 = 3000;
  m.AC_A.SetP_Amax = 6200;
  m.AC_A.AmpNodes[0] = {0, 1500, 0, 0};
  m.AC_A.AmpNodes[1] = {1, 3000, 0, 0};
  m.AC_A.AmpNodes[2] = {255, 6200, 100, 5000};
  // Lies beyond the three nodes in use, yet the record stores all 16 nodes; the layout test looks
  // for -1 at offset 496 and -4 at 508.
  m.AC_A.AmpNodes[15] = {-1, -2, -3, -4};
  TAmpTable& t = m.AC_A.MakeTable();
  // Each entry tells its own index, so a shifted table is noticed: entry 5 is 1005 and the last is
  // 1255.
  for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<int32_t>(1000 + i);
  // This curve has nodes but no table, so its table word is written as 0 and no second table
  // follows the record.
  m.AC_P.NAmpNodes = 2;
  m.AC_P.SetP_A1 = 2500;
  m.AC_P.SetP_Amax = 3000;
  m.AC_P.AmpNodes[0] = {7, 8, 9, 10};
  m.Reserved788 = 788;
  return m;
}

// Takes a non-const reference because Write can change the material: it drops the tables of a
// vector material.
TBytes WriteAll(TMaterial& m) {
  TBytes out;
  EXPECT_TRUE(m.Write([&out](const uint8_t* data, size_t size) {
    out.insert(out.end(), data, data + size);
    return true;
  }));
  return out;
}

// Hands out the bytes in order; a request beyond the end fails.
struct TByteReader {
  explicit TByteReader(const TBytes& bytes) : Bytes(bytes) {}

  // Only a reference is held, so the byte vector has to outlive the reader.
  const TBytes& Bytes;
  size_t Pos = 0;
  std::vector<bool> RecordFlags;

  bool operator()(uint8_t* buffer, size_t size, bool isRecord) {
    // Noted before the length test, so a request that fails is recorded too.
    RecordFlags.push_back(isRecord);
    // Pos never passes the end, so the subtraction cannot wrap. A request that does not fit copies
    // nothing and leaves Pos where it was.
    if (Bytes.size() - Pos < size) return false;
    std::memcpy(buffer, Bytes.data() + Pos, size);
    Pos += size;
    return true;
  }
};

void ExpectSameMaterial(const TMaterial& a, const TMaterial& b) {
  // Copies are written because Write needs a non-const material. The byte images cover the record
  // and any tables written; the assertions below keep a missing table from being dereferenced.
  TMaterial ca = a, cb = b;
  EXPECT_EQ(WriteAll(ca), WriteAll(cb));
  ASSERT_EQ(a.AC_A.HasTable(), b.AC_A.HasTable());
  ASSERT_EQ(a.AC_P.HasTable(), b.AC_P.HasTable());
  if (a.AC_A.HasTable()) {
    EXPECT_EQ(*a.AC_A.Table, *b.AC_A.Table);
  }
  if (a.AC_P.HasTable()) {
    EXPECT_EQ(*a.AC_P.Table, *b.AC_P.Table);
  }
}

// Empty means no tables and a record of nothing but zero bytes, padding and unused nodes included.
bool IsAllZero(const TMaterial& m) {
  TMaterial c = m;
  const TBytes b = WriteAll(c);
  return !m.AC_A.HasTable() && !m.AC_P.HasTable() && b == TBytes(MATERIAL_SIZE, 0);
}

TEST_F(MaterialTest, RecordLayoutAndTables) {
  TMaterial m = SampleMaterial();
  const TBytes b = WriteAll(m);
  // 792 bytes of record and 256 entries of 4 bytes, 1816 in all.
  ASSERT_EQ(b.size(), MATERIAL_SIZE + AMP_TABLE_BYTES);
  struct Field {
    size_t ofs;
    uint32_t value;
  };
  // These offsets are the stored format, so moving a field makes existing data unreadable. A curve
  // node takes 16 bytes, which puts the third amplitude node at 256 + 2 × 16 = 288.
  const Field fields[] = {
      {0, MT_COMBINED},
      {4, 4800},
      {8, 7200},
      {12, 4000},
      {16, 1},
      {20, 1},
      {24, 3},
      {28, 2},
      {32, 0xFFFFFFFFu},
      {36, 0x80000001u},
      {40, 350},
      {44, 80},
      {48, 4},
      {52, 52},
      // halftone settings
      {56, 1},
      {60, 2},
      {64, 5},
      {68, 4},
      {72, 6},
      {76, 7},
      {80, 8},
      {84, 28},
      {96, 140},
      {100, 256},
      // vector part
      {112, 450},
      {116, 100},
      {120, 6000},
      {124, 1200},
      {128, 10000},
      {132, 100},
      {136, 1},
      {140, 0x00A0B0C0u},
      // amplitude curve
      {244, 3},
      {248, 3000},
      {252, 6200},
      {256, 0},
      {260, 1500},
      {272, 1},
      {276, 3000},
      {288, 255},
      {292, 6200},
      {296, 100},
      {300, 5000},
      {496, 0xFFFFFFFFu},
      {508, 0xFFFFFFFCu},
      {MATERIAL_AC_A_TABLE_OFS, 1},
      // power curve
      {516, 2},
      {520, 2500},
      {524, 3000},
      {528, 7},
      {540, 10},
      {MATERIAL_AC_P_TABLE_OFS, 0},
      {788, 788},
      // the amplitude table follows the record
      {792, 1000},
      {792 + 1020, 1255},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.ofs);
    EXPECT_EQ(GetLeU32(b.data() + f.ofs), f.value);
  }
  // The two 8-byte halftone values do not fit the table of 32-bit words and are checked on their
  // own.
  EXPECT_EQ(GetLeDouble(b.data() + 88), 0.4);
  EXPECT_EQ(GetLeDouble(b.data() + 104), 2.0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 144)), "Granite");
  // The name takes 100 bytes from 144, up to the amplitude curve at 244, and its unused tail is
  // zero.
  EXPECT_EQ(b[144 + 99], 0);
}

TEST_F(MaterialTest, ReadsBackWhatItWrote) {
  TMaterial m = SampleMaterial();
  m.IsUnidir = 0;  // the check clears it for several passes
  m.AC_P.MakeTable().fill(2700);
  const TBytes b = WriteAll(m);
  ASSERT_EQ(b.size(), MATERIAL_SIZE + 2 * AMP_TABLE_BYTES);

  TMaterial r;
  // Leftovers in the target, which Read has to replace rather than keep.
  r.CpStep = 99;
  r.AC_P.MakeTable();
  TByteReader reader(b);
  int err = 0;
  // std::ref makes Read use this very reader; with a copy, Pos and RecordFlags would not be
  // visible here afterwards.
  ASSERT_TRUE(r.Read(std::ref(reader), err, false));
  EXPECT_EQ(err, 0);
  EXPECT_EQ(reader.Pos, b.size());
  // One request for the whole record, then one for each table.
  EXPECT_EQ(reader.RecordFlags, (std::vector<bool>{true, false, false}));
  ExpectSameMaterial(r, m);
  EXPECT_EQ(r.NameStr(), "Granite");
  EXPECT_EQ(r.Halftone, m.Halftone);
}

TEST_F(MaterialTest, AnyNonzeroTableWordMeansATableFollows) {
  TMaterial m = SampleMaterial();
  TBytes b = WriteAll(m);
  PutLe32(b.data() + MATERIAL_AC_A_TABLE_OFS, 0xDEADBEEFu);  // a stored pointer
  TMaterial r;
  TByteReader reader(b);
  int err = 0;
  ASSERT_TRUE(r.Read(std::ref(reader), err, false));
  EXPECT_EQ((*r.AC_A.Table)[5], 1005);
  EXPECT_FALSE(r.AC_P.HasTable());
}

TEST_F(MaterialTest, TruncatedInputIsRefusedAndLeavesTheMaterialEmpty) {
  TMaterial full = SampleMaterial();
  const TBytes b = WriteAll(full);
  struct Case {
    size_t length;
    int err;
  };
  // Below the full record size the record itself fails. At exactly that size the record is
  // complete, and it is the announced table that is missing.
  for (const Case& c :
       {Case{0, MT_ERR_READ_RECORD}, Case{100, MT_ERR_READ_RECORD},
        Case{MATERIAL_SIZE - 1, MT_ERR_READ_RECORD}, Case{MATERIAL_SIZE, MT_ERR_READ_TABLE},
        Case{MATERIAL_SIZE + 500, MT_ERR_READ_TABLE}, Case{b.size() - 1, MT_ERR_READ_TABLE}}) {
    SCOPED_TRACE(c.length);
    const TBytes cut(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(c.length));
    // Starts from a filled material, so the test also shows that a failed read removes the old
    // contents.
    TMaterial r = SampleMaterial();
    TByteReader reader(cut);
    int err = 0;
    EXPECT_FALSE(r.Read(std::ref(reader), err, false));
    EXPECT_EQ(err, c.err);
    EXPECT_TRUE(IsAllZero(r));
  }
  // The record says a power table follows too, but only the amplitude table is there.
  TBytes lying = b;
  // The amplitude table uses up the remaining bytes, so the request for the power table finds
  // none. The table already read has to go as well.
  PutLe32(lying.data() + MATERIAL_AC_P_TABLE_OFS, 1u);
  TMaterial r;
  TByteReader reader(lying);
  int err = 0;
  EXPECT_FALSE(r.Read(std::ref(reader), err, false));
  EXPECT_EQ(err, MT_ERR_READ_TABLE);
  EXPECT_TRUE(IsAllZero(r));
}

TEST_F(MaterialTest, VectorMaterialsKeepNoTables) {
  TMaterial m = SampleMaterial();
  m.MtMode = MT_VECTOR;
  m.AC_P.MakeTable();
  // Writing has a side effect here: both tables are gone from m afterwards, and the table words in
  // the record are 0.
  const TBytes written = WriteAll(m);
  EXPECT_EQ(written.size(), MATERIAL_SIZE);
  EXPECT_FALSE(m.AC_A.HasTable());
  EXPECT_FALSE(m.AC_P.HasTable());
  EXPECT_EQ(GetLeU32(written.data() + MATERIAL_AC_A_TABLE_OFS), 0u);

  // A file that carries tables for a vector material: they are read past and dropped.
  TMaterial raster = SampleMaterial();
  TBytes b = WriteAll(raster);
  // The method is the first word, so this turns the stored raster material into a vector one while
  // its table word still announces a table.
  PutLe32(b.data(), static_cast<uint32_t>(MT_VECTOR));
  TMaterial r;
  TByteReader reader(b);
  int err = 0;
  ASSERT_TRUE(r.Read(std::ref(reader), err, false));
  // Reading past the table leaves the stream at the end of this material, where a following one
  // would begin.
  EXPECT_EQ(reader.Pos, b.size());
  EXPECT_FALSE(r.AC_A.HasTable());
  // Only the table is dropped; the node count from the record stays.
  EXPECT_EQ(r.AC_A.NAmpNodes, 3);
}

TEST_F(MaterialTest, AFailingWriterFails) {
  TMaterial m = SampleMaterial();
  int calls = 0;
  // The sample needs two writes, record and table. The first succeeds and the second fails, so a
  // failure in the table has to reach the caller too.
  EXPECT_FALSE(m.Write([&calls](const uint8_t*, size_t) { return ++calls < 2; }));
  EXPECT_FALSE(m.Write([](const uint8_t*, size_t) { return false; }));
}

TEST_F(MaterialTest, NameIsAFixedHundredByteField) {
  TMaterial m;
  const std::string longName(150, 'x');
  m.SetName(longName);
  EXPECT_EQ(m.NameStr(), std::string(100, 'x'));  // no terminator, and no read beyond
  m.SetName("Slate");
  EXPECT_EQ(m.NameStr(), "Slate");
  // The shorter name has to clear what the long one left: byte 5 ends it, and the last byte is
  // zero again.
  EXPECT_EQ(m.Name[5], '\0');
  EXPECT_EQ(m.Name[99], '\0');
}

TEST_F(MaterialTest, MoveMaterialCopiesTheTablesAndFreeMaterialEmpties) {
  const TMaterial src = SampleMaterial();
  TMaterial dst;
  dst.AC_P.MakeTable().fill(5);
  MoveMaterial(dst, src);
  ExpectSameMaterial(dst, src);
  EXPECT_FALSE(dst.AC_P.HasTable());  // the destination's former table is gone
  ASSERT_TRUE(dst.AC_A.HasTable());
  // Each material owns its table, so the copy needs one of its own; the change made next must not
  // reach the source.
  EXPECT_NE(dst.AC_A.Table.get(), src.AC_A.Table.get());
  (*dst.AC_A.Table)[0] = -1;
  EXPECT_EQ((*src.AC_A.Table)[0], 1000);

  // Moving a material onto itself has to keep its table. Freeing the destination first would
  // destroy the source.
  MoveMaterial(dst, dst);
  EXPECT_EQ((*dst.AC_A.Table)[0], -1);

  FreeMaterial(dst);
  EXPECT_TRUE(IsAllZero(dst));
}

}  // namespace
