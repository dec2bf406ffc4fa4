/*
 * Checks the work-state record, 4104 bytes holding the settings and progress of an engraving, a
 * relief scan or a milling, and the file that stores it. Sample states are encoded and compared at
 * literal byte positions, then decoded and encoded again, because the bytes from 1188 on mean
 * something else in each mode. Raw carries along the bytes that the current mode does not own. The
 * file tests write through the same encoder and give damaged copies to the reader, which must then
 * leave the caller's state alone.
 */
#include "link/work_state/work_state.h"

#include <gtest/gtest.h>

#include <string>

#include "common/files/le_bytes.h"
#include "common/math/checksums.h"
#include "link/work_state/work_state_file.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace {

// A raster layer of an engraving, since Mode and IsVectorLyr are both 0. Path and GPathCount are
// set although a raster record does not keep them: the layout test flips IsVectorLyr and then
// expects them where W and NWorkPixCur were.
TWorkState EngravingState() {
  TWorkState ws;
  ws.Mode = 0;
  ws.TaskTraceId = 1;
  ws.StartFrame = 345;
  ws.IsSaveExit = 1;
  ws.IsStopExit = 0;
  ws.IsMillStartSel = 0;
  ws.IsAbsCoords = 1;
  ws.IsSetFocusAtWpz = 1;
  ws.OrigImgPath = "/home/op/stones/rose.bmp";
  ws.RsErrCount = 3;
  ws.WTimeDone = 61000;
  ws.ZTchBase = -420;
  ws.ZCtlMode = 1;
  ws.StartPos[0] = 1000;
  ws.StartPos[1] = -2000;
  ws.StartPos[2] = 30;
  ws.WZero[0] = 11;
  ws.WZero[1] = 22;
  ws.WZero[2] = -33;
  ws.Scroll[0] = 40;
  ws.Scroll[1] = 50;
  ws.WorkSel[1] = 44;
  ws.WorkSelLockedWH[0] = 2.5;
  ws.Material[0] = 7;
  ws.Material[791] = 9;
  ws.Lyr = 4;
  ws.NFrames = 9000;
  ws.Xy0Mkm[0] = 1600;
  ws.Xy0Mkm[1] = 3200;
  ws.IsVectorLyr = 0;
  ws.IsSecondPass = 1;
  ws.HasAmpTable[1] = 1;
  ws.AmpTable1[4] = 0x33;
  ws.W = 640;
  ws.NWorkPixCur = 4000000000u;
  ws.BmpMaskPath = "/m.bmp";
  ws.LayoutPath = "/home/op/layout.kwl";
  ws.OutlineWMkm = 300000;
  ws.StWpzOfsY = -5;
  ws.ContourPath = "/home/op/outline.dxf";
  ws.GPathCount = 812;
  ws.Path.NLinesFile = 120;
  ws.Path.LenMm = 1234.5;
  ws.Path.ZMaxNoSurf = -8;
  ws.Path.MillVOvrPercent = 90;
  ws.Path.ThingYOfs = -1.25;
  return ws;
}

TWorkState MillingState() {
  TWorkState ws;
  ws.Mode = 2;
  ws.TaskTraceId = 1;
  ws.StartFrame = 77;
  ws.IsMillStartSel = 1;
  ws.OrigImgPath = "/home/op/part.nc";
  ws.StartPos[0] = -5;
  ws.SpindleM = 'C';
  ws.SpindleS = 18000;
  ws.IsXScanGridExists = 1;
  ws.IsXScanGridApply = 6;
  ws.Path.NLinesFile = 5000;
  ws.Path.NVectors = 4900;
  ws.Path.MillEndFrame = 4321;
  ws.Path.XMin = -100;
  ws.Path.SelY1 = 33;
  ws.Path.IsMillOvrFF = 1;
  ws.Path.SceneDist = 300.0;
  return ws;
}

TWorkStateBytes Encoded(const TWorkState& ws) {
  TWorkStateBytes b{};
  EXPECT_TRUE(EncodeWorkState(ws, b));
  return b;
}

// Literal offsets tie the code to the stored format: moving a field breaks this test even when
// encoding and decoding still agree with each other. Byte 1188 shows the sharing between modes,
// with Lyr 4 in the engraving and NLinesFile 5000 in the milling.
TEST(WorkStateRecord, FieldsLieAtTheirBytePositions) {
  struct TCase {
    size_t at;
    int32_t value;
  };
  const TWorkStateBytes e = Encoded(EngravingState());
  // EngravingState does not set the values expected at 4, 304, 312 and 320, so these check what a
  // record holds for fields left at their start values.
  const TCase engraving[] = {
      {0, 0},       {4, 7},        {8, 1},        {12, 345},      {16, 1},       {20, 0},
      {24, 0},      {28, 1},       {32, 1},       {296, 3},       {300, 61000},  {304, -10000000},
      {308, -420},  {312, INT_MAX}, {316, 1},     {320, INT_MAX}, {324, 1000},   {328, -2000},
      {332, 30},    {336, 11},     {340, 22},     {344, -33},     {348, 40},     {352, 50},
      {360, 44},    {1188, 4},     {1192, 9000},  {1196, 1600},   {1200, 3200},  {1204, 0},
      {1208, 1},    {1212, 0},     {1216, 1},     {3528, 300000}, {3548, -5},    {3812, 640},
  };
  for (const TCase& c : engraving) EXPECT_EQ(GetLe32(e.data() + c.at), c.value) << "engraving @" << c.at;
  EXPECT_EQ(GetLeU32(e.data() + 3828), 4000000000u);
  // 380 is not a multiple of 8, so this double is unaligned and has to be read bytewise rather
  // than through a double pointer.
  EXPECT_DOUBLE_EQ(GetLeDouble(e.data() + 380), 2.5);
  EXPECT_EQ(e[2244 + 4], 0x33);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.data() + 3840)), "/m.bmp");

  TWorkState vector = EngravingState();
  vector.IsVectorLyr = 1;
  const TWorkStateBytes v = Encoded(vector);
  // The same TMillPathInfo layout starts at 3816 in a vector layer and at 1188 in a milling, so
  // ZMaxNoSurf is at 3816 + 40 here and SelY1 at 1188 + 48 there.
  const TCase vectorLayer[] = {{1204, 1}, {3812, 812}, {3816, 120}, {3816 + 40, -8}, {3816 + 52, 90}};
  for (const TCase& c : vectorLayer) EXPECT_EQ(GetLe32(v.data() + c.at), c.value) << "vector @" << c.at;
  EXPECT_DOUBLE_EQ(GetLeDouble(v.data() + 3816 + 12), 1234.5);
  EXPECT_DOUBLE_EQ(GetLeDouble(v.data() + 3816 + 76), -1.25);
  EXPECT_EQ(e[396], 7);
  // 396 + 791 is 1187, the last byte before Lyr at 1188, so the two samples mark both ends of the
  // Material stretch.
  EXPECT_EQ(e[396 + 791], 9);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.data() + 36)), "/home/op/stones/rose.bmp");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.data() + 3268)), "/home/op/layout.kwl");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.data() + 3552)), "/home/op/outline.dxf");

  const TWorkStateBytes m = Encoded(MillingState());
  const TCase milling[] = {
      {0, 2},       {4, 7},           {12, 77},        {24, 1},        {324, -5},
      {1188, 5000}, {1192, 4900},     {1196, 4321},    {1208, -100},   {1188 + 48, 33},
      {1188 + 56, 1}, {1304, 'C'},    {1308, 18000},   {1312, 1},      {1316, 0},
      {1320, 6},
  };
  for (const TCase& c : milling) EXPECT_EQ(GetLe32(m.data() + c.at), c.value) << "milling @" << c.at;
  EXPECT_DOUBLE_EQ(GetLeDouble(m.data() + 1188 + 60), 300.0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.data() + 36)), "/home/op/part.nc");
}

// The first two fields of the scanner's state are 16 bits wide and the other thirteen 32 bits:
// 1188 + 2 * 2 + 13 * 4 = 1244, the first byte after the part.
TEST(WorkStateRecord, AReliefRecordHoldsTheScannersStateAt1188AndKeepsTheBytesAfterIt) {
  TWorkState ws;
  ws.Mode = 1;
  ws.OrigImgPath = "/home/op/reliefs/lion.kwx";
  ws.Relief = {-1200, -35, 64000, 1, 0, 8, -4, 2, 17, 9, -100000, 9, 40000, 1234, 56};
  // What another program version left after the relief part stays as it was.
  ws.Raw[1244] = 0x5A;
  // 1304 is where a milling record keeps SpindleM; a relief record must not write there.
  ws.Raw[1304] = 0xA5;
  const TWorkStateBytes b = Encoded(ws);
  // -1200 is stored as 0xFB50, which reads as 64336 unsigned; the cast to int16_t brings the sign
  // back.
  EXPECT_EQ(static_cast<int16_t>(GetLeU16(b.data() + 1188)), -1200);
  EXPECT_EQ(static_cast<int16_t>(GetLeU16(b.data() + 1190)), -35);
  const std::pair<size_t, int32_t> fields[] = {
      {1192, 64000}, {1196, 1},      {1200, 0},  {1204, 8},     {1208, -4},
      {1212, 2},     {1216, 17},     {1220, 9},  {1224, -100000}, {1228, 9},
      {1232, 40000}, {1236, 1234},   {1240, 56},
  };
  for (const auto& [at, value] : fields) EXPECT_EQ(GetLe32(b.data() + at), value) << "@" << at;
  EXPECT_EQ(b[1244], 0x5A);
  EXPECT_EQ(b[1304], 0xA5);
  const TWorkState back = DecodeWorkState(b);
  EXPECT_EQ(back.Relief, ws.Relief);
  EXPECT_EQ(back.OrigImgPath, ws.OrigImgPath);
}

TEST(WorkStateRecord, TheCrcOfTheFirst4100BytesIsStoredAs32BitsAt4100) {
  for (const TWorkState& ws : {EngravingState(), MillingState()}) {
    TWorkStateBytes b = Encoded(ws);
    EXPECT_EQ(GetLeU32(b.data() + 4100), CalcWorkStateCrc(b.data()));
    EXPECT_TRUE(IsWorkStateCrcValid(b));
    b[2000] ^= 1;
    EXPECT_FALSE(IsWorkStateCrcValid(b));
  }
}

TEST(WorkStateRecord, DecodingGivesBackTheFieldsAndKeepsTheOtherBytes) {
  for (const TWorkState& ws : {EngravingState(), MillingState()}) {
    TWorkStateBytes b = Encoded(ws);
    // Bytes of other owners: a milling record leaves the engraving's stretches alone (a raster
    // engraving record fills every byte).
    if (ws.Mode == 2) {
      // These positions lie past the milling field at 1320 and before the CRC at 4100, so the
      // marks have to survive decoding and encoding through Raw.
      for (size_t at : {size_t{1330}, size_t{2000}, size_t{3000}, size_t{4000}, size_t{4099}}) b[at] = 0xA5;
    }
    // The last comparison needs a CRC that matches the marked bytes, because encoding computes a
    // new one; DecodeWorkState itself returns no verdict on it.
    PutLe32(b.data() + 4100, CalcWorkStateCrc(b.data()));
    const TWorkState back = DecodeWorkState(b);
    EXPECT_EQ(back.Mode, ws.Mode);
    EXPECT_EQ(back.StartFrame, ws.StartFrame);
    EXPECT_EQ(back.OrigImgPath, ws.OrigImgPath);
    if (ws.Mode == 2) {
      EXPECT_EQ(back.Path, ws.Path);
    }
    EXPECT_EQ(back.StartPos[1], ws.StartPos[1]);
    EXPECT_EQ(back.WZero[2], ws.WZero[2]);
    EXPECT_EQ(back.SpindleS, ws.SpindleS);
    EXPECT_EQ(back.LayoutPath, ws.LayoutPath);
    EXPECT_EQ(back.NWorkPixCur, ws.NWorkPixCur);
    EXPECT_EQ(Encoded(back), b) << "written again, the record is the same to the byte";
  }
}

// Every field a record of the mode keeps, each with a value of its own; the fields of the other
// modes stay at their start values.
TWorkState EveryField(int32_t mode, bool vector = false) {
  // next() counts 107, 114, 121 and so on, so no two fields filled from it share a value and a
  // swapped pair shows up in the comparison.
  int32_t k = 100;
  auto next = [&k] { return k += 7; };
  auto text = [&next] { return "/home/op/f" + std::to_string(next()); };
  TWorkState ws;
  ws.Mode = mode;
  for (int32_t* v : {&ws.TaskTraceId, &ws.StartFrame, &ws.IsSaveExit, &ws.IsStopExit,
                     &ws.IsMillStartSel, &ws.IsAbsCoords, &ws.IsSetFocusAtWpz, &ws.RsErrCount,
                     &ws.WTimeDone, &ws.RiBase, &ws.ZTchBase, &ws.ZTchBasePScan, &ws.ZCtlMode,
                     &ws.PrescanZRef, &ws.StartPos[0], &ws.StartPos[1], &ws.StartPos[2],
                     &ws.WZero[0], &ws.WZero[1], &ws.WZero[2], &ws.Scroll[0], &ws.Scroll[1]})
    *v = -next();
  ws.OrigImgPath = text();
  // The toolpath is filled for all modes and cleared again below for the relief scan and the
  // raster layer, which do not store it.
  TMillPathInfo& m = ws.Path;
  for (int32_t* v : {&m.NLinesFile, &m.NVectors, &m.MillEndFrame, &m.XMin, &m.XMax, &m.YMin,
                     &m.YMax, &m.ZMinNoSurf, &m.ZMaxNoSurf, &m.SelY0, &m.SelY1,
                     &m.MillVOvrPercent, &m.IsMillOvrFF})
    *v = next();
  for (double* v : {&m.LenMm, &m.SceneDist, &m.ThingXOfs, &m.ThingYOfs, &m.CameraQuat[0],
                    &m.CameraQuat[3]})
    *v = next() + 0.25;
  if (mode == 1) {
    // A relief scan keeps its scanner's state where a milling keeps its toolpath.
    ws.Path = {};
    TReliefScanState& r = ws.Relief;
    r.ZLow = static_cast<int16_t>(-next());
    r.ZHigh = static_cast<int16_t>(-next());
    for (int32_t* v : {&r.ZTravel, &r.IsDiagPass, &r.IsActive, &r.WinStep, &r.StepX, &r.StepY,
                       &r.CurCol, &r.CurRow, &r.PrevCol, &r.PrevRow, &r.NUnmasked, &r.NMeasured,
                       &r.NInterp})
      *v = next();
    return ws;
  }
  if (mode != 0) {
    for (int32_t* v : {&ws.SpindleM, &ws.SpindleS, &ws.IsXScanGridExists, &ws.IsXScanGridOn,
                       &ws.IsXScanGridApply})
      *v = next();
    return ws;
  }
  for (int32_t& v : ws.WorkSel) v = next();
  for (double& v : ws.WorkSelLockedWH) v = next() + 0.5;
  // The cast wraps at 256: index 20 gives 261, stored as 5. As 13 is odd, a value returns only
  // after 256 entries, so a shifted copy is noticed.
  for (size_t i = 0; i < ws.Material.size(); ++i) ws.Material[i] = static_cast<uint8_t>(i * 13 + 1);
  for (size_t i = 0; i < ws.AmpTable0.size(); ++i) {
    // The two tables differ at each index, as 5i + 2 and 3i + 1 are 2i + 1 apart, which is odd and
    // so no multiple of 256. Swapped tables cannot pass.
    ws.AmpTable0[i] = static_cast<uint8_t>(i * 5 + 2);
    ws.AmpTable1[i] = static_cast<uint8_t>(i * 3 + 1);
  }
  for (int32_t* v : {&ws.Lyr, &ws.NFrames, &ws.Xy0Mkm[0], &ws.Xy0Mkm[1], &ws.IsSecondPass,
                     &ws.HasAmpTable[0], &ws.HasAmpTable[1], &ws.OutlineWMkm, &ws.OutlineHMkm,
                     &ws.StShape, &ws.StWpzPos, &ws.StWpzOfsX, &ws.StWpzOfsY})
    *v = next();
  ws.LayoutPath = text();
  ws.ContourPath = text();
  ws.IsVectorLyr = vector ? 1 : 0;
  if (vector) {
    ws.GPathCount = next();
    return ws;
  }
  // A raster layer keeps its picture's fields where a vector layer keeps its toolpath.
  ws.Path = {};
  for (int32_t* v : {&ws.W, &ws.H, &ws.VStartX, &ws.VWork, &ws.IsShowBmpMask, &ws.IsBmpMaskInverted})
    *v = next();
  ws.NWorkPixCur = 0x80000000u + static_cast<uint32_t>(next());
  ws.BmpMaskPath = text();
  return ws;
}

TEST(WorkStateRecord, EveryFieldOfTheModeComesBackFromItsBytes) {
  for (const auto& [mode, vector] : {std::pair{0, false}, {0, true}, {1, false}, {2, false}}) {
    SCOPED_TRACE(testing::Message() << mode << (vector ? " vector" : ""));
    TWorkState ws = EveryField(mode, vector);
    const TWorkStateBytes b = Encoded(ws);
    // Decoding keeps the source bytes in Raw and the comparison covers Raw too, so the expected
    // state needs the same bytes.
    ws.Raw = b;
    EXPECT_TRUE(DecodeWorkState(b) == ws);
  }
}

// Fields of different modes share bytes, for example Lyr, Relief.ZLow and Path.NLinesFile, all at
// 1188. An encoder that wrote a foreign field could overwrite one of the mode's own.
TEST(WorkStateRecord, TheFieldsOfTheOtherModesAreNeitherWrittenNorRead) {
  TWorkState engraving = EveryField(0);
  TWorkState relief = EveryField(1);
  TWorkState milling = EveryField(2);
  // Each mode's own fields set in a record of another mode.
  engraving.SpindleS = 18000;
  engraving.IsXScanGridOn = 1;
  engraving.Relief.NMeasured = 5;
  relief.Path.NLinesFile = 70;
  relief.SpindleS = 18000;
  relief.Lyr = 4;
  milling.Lyr = 4;
  milling.WorkSel[0] = 15;
  milling.GPathCount = 9;
  milling.Relief.ZLow = -300;
  milling.Relief.CurCol = 12;
  for (const TWorkState* ws : {&engraving, &relief, &milling}) {
    const TWorkStateBytes b = Encoded(*ws);
    TWorkState back = DecodeWorkState(b);
    // EveryField does not fill Raw, so the bytes kept by decoding are cleared before the two
    // states are compared.
    back.Raw = {};
    EXPECT_TRUE(back == EveryField(ws->Mode)) << "mode " << ws->Mode;
  }
}

TEST(WorkStateRecord, APathFieldWithoutItsZeroIsReadWithinTheField) {
  TWorkStateBytes b = Encoded(EngravingState());
  // The field covers bytes 36 to 295, and RsErrCount, 3 here, follows at 296. A read that searched
  // for a zero byte past the field would take that 3 into the path. The CRC may stay stale because
  // decoding does not refuse the record for it.
  for (size_t i = 0; i < WORK_STATE_PATH_BYTES; ++i) b[36 + i] = 'a';
  EXPECT_EQ(DecodeWorkState(b).OrigImgPath, std::string(WORK_STATE_PATH_BYTES, 'a'));
}

TEST(WorkStateRecord, APathThatDoesNotFitItsFieldIsRefusedNotCut) {
  // Paths count bytes of UTF-8: 130 two-byte letters are 260 bytes.
  std::string cyr;
  for (int i = 0; i < 130; ++i) cyr += "\xD0\xB6";
  struct TCase {
    const char* name;
    int mode;
    std::string TWorkState::*field;
    std::string path;
    bool fits;
  };
  // The terminating zero takes one of the 260 bytes, so 259 is the longest path that fits. The
  // 300-byte LayoutPath passes in Mode 2 because a milling record does not store it.
  const TCase cases[] = {
      {"259 bytes", 0, &TWorkState::OrigImgPath, std::string(259, 'p'), true},
      {"260 bytes", 0, &TWorkState::OrigImgPath, std::string(260, 'p'), false},
      {"130 letters of 2 bytes", 0, &TWorkState::OrigImgPath, cyr, false},
      {"layout path", 0, &TWorkState::LayoutPath, std::string(300, 'l'), false},
      {"contour path", 0, &TWorkState::ContourPath, std::string(261, 'c'), false},
      {"mask path", 0, &TWorkState::BmpMaskPath, std::string(400, 'm'), false},
      {"milling keeps no layout", 2, &TWorkState::LayoutPath, std::string(300, 'l'), true},
      {"milling toolpath", 2, &TWorkState::OrigImgPath, std::string(260, 't'), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TWorkState ws = c.mode == 0 ? EngravingState() : MillingState();
    ws.*c.field = c.path;
    TWorkStateBytes out{};
    // Byte 100 lies inside the OrigImgPath field, 36 to 295. The mask path belongs at 3840, yet
    // one that is too long must leave this mark, so the lengths have to be checked before the
    // first byte is written.
    out[100] = 0x5A;
    EXPECT_EQ(EncodeWorkState(ws, out), c.fits);
    // LongWorkStatePath gives the path that does not fit, or an empty string when encoding
    // succeeds, so both must agree on which paths the mode stores.
    EXPECT_EQ(LongWorkStatePath(ws), c.fits ? std::string() : c.path);
    if (c.fits) {
      EXPECT_EQ(DecodeWorkState(out).*c.field, c.mode == 0 || c.field == &TWorkState::OrigImgPath ? c.path : "");
    } else {
      EXPECT_EQ(out[100], 0x5A) << "nothing written";
    }
  }
}

class WorkStateFileTest : public ::testing::Test {
 protected:
  // Dir has to stay declared before Path, whose initialiser calls it; members are initialised in
  // the order of declaration.
  TTempFolder Dir;
  std::string Path = Dir.File("ws0122a1.kwv");
};

TEST_F(WorkStateFileTest, TheFileIsTheRecordPaddedWithZerosToNineSectors) {
  ASSERT_EQ(WriteWorkStateFile(Path, EngravingState()), TWorkStateFileResult::Ok);
  const std::vector<uint8_t> bytes = ReadBytes(Path);
  // 9 sectors of 512 bytes make 4608; the record takes 4104 of them and 504 zero bytes follow.
  ASSERT_EQ(bytes.size(), 4608u);
  const TWorkStateBytes record = Encoded(EngravingState());
  EXPECT_TRUE(std::equal(record.begin(), record.end(), bytes.begin()));
  for (size_t i = WORK_STATE_SIZE; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
  TWorkState back;
  ASSERT_EQ(ReadWorkStateRecord(Path, back), TWorkStateFileResult::Ok);
  EXPECT_EQ(back.OrigImgPath, EngravingState().OrigImgPath);
  EXPECT_EQ(back.WorkSelLockedWH[0], 2.5);
}

TEST_F(WorkStateFileTest, MalformedAndTruncatedFilesAreRefusedAndChangeNothing) {
  const TWorkStateBytes good = Encoded(MillingState());
  auto padded = [](std::vector<uint8_t> b, size_t size = 4608) {
    b.resize(size, 0);
    return b;
  };
  const std::vector<uint8_t> goodFile = padded({good.begin(), good.end()});
  std::vector<uint8_t> brokenCrc = goodFile;
  brokenCrc[4100] ^= 0x10;
  std::vector<uint8_t> brokenBody = goodFile;
  brokenBody[500] ^= 0x01;
  std::vector<uint8_t> upperCrc = goodFile;
  // Byte 4102 is the third byte of the CRC word, so the reader has to compare all 32 bits and not
  // just the lower 16.
  upperCrc[4102] = 1;
  struct TCase {
    const char* name;
    bool exists;
    std::vector<uint8_t> bytes;
    TWorkStateFileResult result;
  };
  // Cutting to 4607 bytes loses only a padding zero and the record stays whole, so that case is
  // refused for its length alone.
  const TCase cases[] = {
      {"no file", false, {}, TWorkStateFileResult::NoFile},
      {"empty", true, {}, TWorkStateFileResult::BadLength},
      {"the bare record, 4104 bytes", true, {good.begin(), good.end()}, TWorkStateFileResult::BadLength},
      {"one byte short", true, padded(goodFile, 4607), TWorkStateFileResult::BadLength},
      {"4096-byte sectors, 8192 bytes", true, padded(goodFile, 8192), TWorkStateFileResult::BadLength},
      {"crc changed", true, brokenCrc, TWorkStateFileResult::BadCrc},
      {"a byte of the record changed", true, brokenBody, TWorkStateFileResult::BadCrc},
      {"crc word with upper bits", true, upperCrc, TWorkStateFileResult::BadCrc},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(Path.c_str());
    if (c.exists) {
      ASSERT_TRUE(WriteBytes(Path, c.bytes));
    }
    // This state differs from the good record, Mode 0 against 2, and has a zero Raw, so a partial
    // read into it would be seen below.
    TWorkState ws = EngravingState();
    EXPECT_EQ(ReadWorkStateRecord(Path, ws), c.result);
    EXPECT_EQ(ws.Mode, 0);
    EXPECT_EQ(ws.OrigImgPath, EngravingState().OrigImgPath);
    EXPECT_EQ(ws.Raw, TWorkStateBytes{});
  }
}

TEST_F(WorkStateFileTest, ARecordOfAnyCommandKindReadsBack) {
  TWorkState ws = MillingState();
  ws.MCmd = 3;
  ASSERT_EQ(WriteWorkStateFile(Path, ws), TWorkStateFileResult::Ok);
  TWorkState back;
  ASSERT_EQ(ReadWorkStateRecord(Path, back), TWorkStateFileResult::Ok);
  EXPECT_EQ(back.MCmd, 3);
}

TEST_F(WorkStateFileTest, AStateWhosePathDoesNotFitIsNotWrittenAndTheOldFileStays) {
  ASSERT_EQ(WriteWorkStateFile(Path, MillingState()), TWorkStateFileResult::Ok);
  const std::vector<uint8_t> before = ReadBytes(Path);
  TWorkState ws = EngravingState();
  ws.LayoutPath = std::string(400, 'x');
  EXPECT_EQ(WriteWorkStateFile(Path, ws), TWorkStateFileResult::PathTooLong);
  EXPECT_EQ(ReadBytes(Path), before);
}

TEST_F(WorkStateFileTest, AFolderInPlaceOfTheFileIsNoFile) {
  TWorkState ws;
  EXPECT_EQ(ReadWorkStateRecord(Dir.Path, ws), TWorkStateFileResult::NoFile);
  // The writer does not create missing parent folders, so this path ends in WriteFailed.
  EXPECT_EQ(WriteWorkStateFile(Dir.File("no/such/folder/ws.kwv"), ws),
            TWorkStateFileResult::WriteFailed);
}

}  // namespace
