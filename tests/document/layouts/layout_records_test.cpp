/*
 * Checks how the header and the layer, workpiece and mill records are turned into bytes and back.
 * The expected bytes are put together at literal offsets, so a mistake shared by an encoder and
 * its decoder would still show. A record is made in two steps: its encoder fills the fixed body,
 * then AppendLayoutRecord adds the body and the string items to the output, with a size that
 * counts both. The last test follows a material and its curve table into the packed form a layer
 * record holds.
 */
#include "document/layouts/layout_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "document/layout_test_env.h"
#include "document/layouts/layout_layer_record.h"

namespace {

TEST(LayoutRecords, HeaderMatchesTheTableByteForByte) {
  TLayoutHeader h;
  h.WorkMode = 2;
  h.NRecords = 7;
  h.NLayerRecords = 5;
  h.Flags |= LAYOUT_FLAG_LASER;
  // Filled with 0xee so that a byte the encoder leaves unwritten, such as one of the zeros after
  // the four sizes, would show.
  std::vector<uint8_t> bytes(LAYOUT_HEADER_SIZE, 0xee);
  EncodeLayoutHeader(h, bytes.data());
  EXPECT_EQ(HeaderBytes(2, 7, 5, 0x03000001).Bytes, bytes);
  EXPECT_EQ(h, DecodeLayoutHeader(bytes.data()));
  EXPECT_EQ(3, h.Version());
  EXPECT_TRUE(h.IsLaser());
}

TEST(LayoutRecords, StringItemIsSizeTypeOneTextAndZero) {
  // One byte is there already, and the item must be added behind it: it ends at 1 + 13 + 6 = 20.
  std::vector<uint8_t> out{0xaa};
  ASSERT_TRUE(WriteLayoutString(out, {LAYOUT_STR_MASK, "ab.bmp"}));
  TByteBuilder want(1);
  want.Bytes[0] = 0xaa;
  EXPECT_EQ(20u, want.Item(1, 21, "ab.bmp"));
  EXPECT_EQ(want.Bytes, out);
  EXPECT_EQ(19, LayoutStringSize("ab.bmp"));
}

TEST(LayoutRecords, StringItemsAreAtMostAThousandBytes) {
  std::vector<uint8_t> out;
  // An item has 13 bytes besides its text, so 987 letters make exactly 1000 and 988 are one too
  // many.
  EXPECT_TRUE(WriteLayoutString(out, {LAYOUT_STR_PICTURE, std::string(987, 'a')}));
  EXPECT_EQ(1000u, out.size());
  out.clear();
  EXPECT_FALSE(WriteLayoutString(out, {LAYOUT_STR_PICTURE, std::string(988, 'a')}));
  // The explicit length keeps the zero byte inside the string. Such a text is refused, since its
  // end in the file could not be told from that byte.
  EXPECT_FALSE(WriteLayoutString(out, {LAYOUT_STR_PICTURE, std::string("a\0b", 3)}));
  EXPECT_TRUE(out.empty());
}

TLayoutLayer SampleLayer() {
  TLayoutLayer r;
  r.Flags = 0x2d;
  r.Slot = 7;
  r.InsertPos = -1;
  // Needs more than 32 bits, so a size cut to its lower half would show.
  r.SrcSize = 0x123456789aLL;
  for (size_t i = 0; i < r.Material.size(); ++i) r.Material[i] = static_cast<uint8_t>(i * 7);
  r.Width = 640;
  r.Height = 480;
  r.X = -16000;
  r.Y = 32000;
  r.SrcOfsX = -1;
  r.SrcOfsY = 12;
  r.MaskOn = 1;
  r.MaskInverted = 1;
  r.CellMode = 2;
  r.Contrast = 1;
  r.ViewScrollX = 33;
  r.ViewScrollY = 44;
  r.ViewZoom = 250;
  r.VecPointCount = 3;
  r.VecBounds = {1.5f, -2.0f, 10.25f, 7.0f};
  r.ListTop = 8;
  r.ListCursor = 9;
  r.SelFirst = 10;
  r.SelLast = 11;
  r.Camera = {300.0, 0.125, 0.25, {0.5, -0.5, 0.25, 1.0}};
  r.Color = 0x00a0b0c0;
  return r;
}

TEST(LayoutRecords, LayerRecordMatchesTheTableByteForByte) {
  const TLayoutLayer r = SampleLayer();
  uint8_t rec[LAYOUT_LAYER_SIZE];
  EncodeLayoutLayer(r, rec);
  std::vector<uint8_t> out;
  ASSERT_TRUE(AppendLayoutRecord(out, LAYOUT_REC_LAYER, rec,
                                 {{LAYOUT_STR_PICTURE, "p.bmp"}, {LAYOUT_STR_MASK, "p_mask.bmp"}}));

  TByteBuilder want(3024);
  // The record's size counts its strings: 5 + 13 = 18 for "p.bmp" and 10 + 13 = 23 for
  // "p_mask.bmp", 3065 in all.
  want.I32(0, 3024 + 18 + 23).I32(4, 11).I32(8, 2);
  want.I32(12, 0x2d).I32(16, 7).I32(20, -1).I64(24, 0x123456789aLL);
  for (size_t i = 0; i < 2840; ++i) want.Bytes[32 + i] = static_cast<uint8_t>(i * 7);
  want.I32(2872, 640).I32(2876, 480).I32(2880, -16000).I32(2884, 32000);
  want.I32(2888, -1).I32(2892, 12).I32(2896, 1).I32(2900, 1).I32(2904, 2).I32(2908, 1);
  want.I32(2912, 33).I32(2916, 44).I32(2920, 250).I32(2924, 3);
  want.F32(2928, 1.5f).F32(2932, -2.0f).F32(2936, 10.25f).F32(2940, 7.0f);
  want.I32(2944, 8).I32(2948, 9).I32(2952, 10).I32(2956, 11);
  want.F64(2960, 300.0).F64(2968, 0.125).F64(2976, 0.25);
  want.F64(2984, 0.5).F64(2992, -0.5).F64(3000, 0.25).F64(3008, 1.0);
  want.I32(3016, 0x00a0b0c0).I32(3020, 0);
  const size_t end = want.Item(3024, 20, "p.bmp");
  want.Item(end, 21, "p_mask.bmp");
  EXPECT_EQ(want.Bytes, out);

  TLayoutLayer back;
  DecodeLayoutLayer(out.data(), back);
  std::vector<uint8_t> again(LAYOUT_LAYER_SIZE);
  EncodeLayoutLayer(back, again.data());
  // The first 12 bytes are the head, whose size and item count depend on the strings and not on
  // the decoded fields, so they are left out.
  EXPECT_TRUE(std::equal(again.begin() + 12, again.end(), out.begin() + 12));
}

TEST(LayoutRecords, WorkpieceRecordMatchesTheTableByteForByte) {
  TLayoutWorkpiece w;
  int32_t* fields[] = {
      &w.CurLayer,     &w.SelLayer,    &w.LayoutView,    &w.PanelScroll,    &w.Zoom,
      &w.ScrollX,      &w.ScrollY,     &w.PsdWidth,      &w.PsdHeight,      &w.PsdStep,
      &w.Width,        &w.Height,      &w.Shape,         &w.ZeroKind,       &w.ZeroX,
      &w.ZeroY,        &w.ContourOfsX, &w.ContourOfsY,   &w.PsdContourLeft, &w.PsdContourTop,
      &w.SelRect.left, &w.SelRect.top, &w.SelRect.right, &w.SelRect.bottom, &w.ScanGridSize};
  // In the order of the fields above. The offsets 20 and 24 are left out because the two masks
  // there are set on their own below.
  const size_t offsets[] = {12, 16, 28, 32, 36, 40, 44, 48,  52,  56,  60,  64, 68,
                            72, 76, 80, 84, 88, 92, 96, 100, 104, 108, 112, 116};
  TByteBuilder want(120);
  want.I32(0, 120 + 13 + 20).I32(4, 12).I32(8, 2);
  // Each field gets a value of its own with alternating signs, 1000, -1003, 1006 and so on, so two
  // swapped fields cannot go unnoticed.
  for (size_t i = 0; i < std::size(fields); ++i) {
    *fields[i] = static_cast<int32_t>(1000 + 3 * i) * (i % 2 ? -1 : 1);
    want.I32(offsets[i], *fields[i]);
  }
  w.SelMask = 0x80000005u;
  w.LockedMask = 0x20000003u;
  want.I32(20, 0x80000005u).I32(24, 0x20000003u);
  const size_t end = want.Item(120, 22, "");
  want.Item(end, 23, "art.psd");

  uint8_t rec[LAYOUT_WORKPIECE_SIZE];
  EncodeLayoutWorkpiece(w, rec);
  std::vector<uint8_t> out;
  ASSERT_TRUE(AppendLayoutRecord(out, LAYOUT_REC_WORKPIECE, rec,
                                 {{LAYOUT_STR_CONTOUR, ""}, {LAYOUT_STR_PSD, "art.psd"}}));
  EXPECT_EQ(want.Bytes, out);

  TLayoutWorkpiece back;
  DecodeLayoutWorkpiece(out.data(), back);
  EXPECT_EQ(w.SelMask, back.SelMask);
  EXPECT_EQ(w.LockedMask, back.LockedMask);
  for (size_t i = 0; i < std::size(offsets); ++i)
    EXPECT_EQ(GetLe32(out.data() + offsets[i]), *fields[i]) << offsets[i];
  EXPECT_EQ(w.SelRect, back.SelRect);
  EXPECT_EQ(w.ScanGridSize, back.ScanGridSize);
  EXPECT_EQ(w.PsdContourTop, back.PsdContourTop);
}

TEST(LayoutRecords, MillRecordMatchesTheTableByteForByte) {
  TLayoutMill m;
  m.FileLength = 0x100000002LL;
  m.LineCount = 5000;
  m.ListTop = 100;
  m.ListCursor = 7;
  m.SelFirst = 20;
  m.SelLast = 30;
  m.Camera = {120.0, 1.0, 2.0, {0.0, 1.0, 0.0, 0.0}};
  m.ScanGridOpen = 1;
  m.ScanGridValue = -3;
  m.ShowScanSurface = 1;
  uint8_t rec[LAYOUT_MILL_SIZE];
  EncodeLayoutMill(m, rec);
  std::vector<uint8_t> out;
  ASSERT_TRUE(AppendLayoutRecord(out, LAYOUT_REC_MILL, rec, {{LAYOUT_STR_PICTURE, "/w/a.tap"}}));

  TByteBuilder want(112);
  // The length at 16 follows a zero word at 12, but the camera's doubles start at 44, which is no
  // multiple of 8. A plain copy of a struct with the usual 8-byte alignment would not give these
  // offsets.
  want.I32(0, 112 + 21).I32(4, 13).I32(8, 1).I32(12, 0).I64(16, 0x100000002LL);
  want.I32(24, 5000).I32(28, 100).I32(32, 7).I32(36, 20).I32(40, 30);
  want.F64(44, 120.0).F64(52, 1.0).F64(60, 2.0);
  want.F64(68, 0.0).F64(76, 1.0).F64(84, 0.0).F64(92, 0.0);
  want.I32(100, 1).I32(104, -3).I32(108, 1);
  want.Item(112, 20, "/w/a.tap");
  EXPECT_EQ(want.Bytes, out);

  TLayoutMill back;
  DecodeLayoutMill(out.data(), back);
  EXPECT_EQ(m.FileLength, back.FileLength);
  EXPECT_EQ(m.SelLast, back.SelLast);
  EXPECT_EQ(m.Camera.Quat, back.Camera.Quat);
  EXPECT_EQ(m.ScanGridValue, back.ScanGridValue);
}

TEST(LayoutRecords, ClearingKeepsOnlyWhatIsNotAView) {
  TLayoutLayer r = SampleLayer();
  ClearLayoutLayer(r);
  TLayoutLayer want = SampleLayer();
  want.ViewScrollX = want.ViewScrollY = want.ViewZoom = 0;
  want.VecPointCount = 0;
  want.VecBounds = {};
  want.ListTop = want.ListCursor = want.SelFirst = want.SelLast = 0;
  want.Camera = ZERO_CAMERA;
  want.Color = 0;
  // Comparing the encoded bytes covers the stored fields without listing them one by one.
  std::vector<uint8_t> a(LAYOUT_LAYER_SIZE), b(LAYOUT_LAYER_SIZE);
  EncodeLayoutLayer(r, a.data());
  EncodeLayoutLayer(want, b.data());
  EXPECT_EQ(b, a);
  EXPECT_EQ(640, r.Width);
  EXPECT_EQ(1, r.MaskOn);
}

TEST(LayoutRecords, RecordRefusesItemsItCannotHold) {
  uint8_t rec[LAYOUT_WORKPIECE_SIZE] = {};
  // Each refused call must leave these two bytes alone. The first has one item too many. The
  // second fails on its second item, 990 + 13 = 1003 bytes, after one that fits, so nothing half
  // written may stay behind. In the third, 14 is no record kind.
  std::vector<uint8_t> out{1, 2};
  EXPECT_FALSE(
      AppendLayoutRecord(out, LAYOUT_REC_WORKPIECE, rec, {{22, "a"}, {23, "b"}, {20, "c"}}));
  EXPECT_FALSE(
      AppendLayoutRecord(out, LAYOUT_REC_WORKPIECE, rec, {{22, "a"}, {23, std::string(990, 'x')}}));
  EXPECT_FALSE(AppendLayoutRecord(out, 14, rec, {}));
  EXPECT_EQ((std::vector<uint8_t>{1, 2}), out);
}

TEST(LayoutRecords, MaterialKeepsItsTablesPackedFromTheFirst) {
  TMaterial m = MakeTestMaterial(MT_DOT, "granite");
  TAmpTable& power = m.AC_P.MakeTable();
  // The + 1 keeps every entry different from 0, so none can be taken for unused space: entry 1 is
  // 101.
  for (size_t i = 0; i < power.size(); ++i) power[i] = static_cast<int32_t>(i * 100 + 1);
  const TLayoutMaterial packed = PackLayoutMaterial(m);
  // Only the second curve has a table: its word is set and the table comes first.
  EXPECT_EQ(0u, GetLeU32(packed.data() + MATERIAL_AC_A_TABLE_OFS));
  EXPECT_NE(0u, GetLeU32(packed.data() + MATERIAL_AC_P_TABLE_OFS));
  for (size_t i = 0; i < power.size(); ++i)
    ASSERT_EQ(power[i], GetLe32(packed.data() + MATERIAL_SIZE + 4 * i)) << i;
  EXPECT_TRUE(std::all_of(packed.begin() + MATERIAL_SIZE + AMP_TABLE_BYTES, packed.end(),
                          [](uint8_t b) { return b == 0; }));
  // Eight bytes take in the closing zero after the seven letters.
  EXPECT_EQ(0, std::memcmp(packed.data() + 144, "granite", 8));

  // The record's reader gives the pieces in turn and nothing past the packed bytes.
  TLayoutLayer rec;
  rec.Material = packed;
  // The reader keeps its place between calls: first the material, then one table's length at a
  // time. The unused second table still reads, as zeros, and after it even a single byte is
  // refused.
  TMaterial::TReader read = LayoutMaterialReader(rec);
  std::vector<uint8_t> piece(MATERIAL_SIZE);
  ASSERT_TRUE(read(piece.data(), piece.size(), true));
  EXPECT_TRUE(std::equal(piece.begin(), piece.end(), packed.begin()));
  piece.resize(AMP_TABLE_BYTES);
  ASSERT_TRUE(read(piece.data(), piece.size(), false));
  EXPECT_EQ(power[1], GetLe32(piece.data() + 4));
  ASSERT_TRUE(read(piece.data(), piece.size(), false));
  EXPECT_FALSE(read(piece.data(), 1, false));
}

}  // namespace
