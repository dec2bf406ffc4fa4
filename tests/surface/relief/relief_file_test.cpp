// The relief file: headers checked, repaired or refused as they are opened, the blank relief a
// creation writes, and what opening takes from the file.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/relief_files.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_file.h"

namespace {

// Opens and creates relief files with a relief of its own and checks the outcome both in the
// object's members and in the bytes on disk. Most cases build a sound header, change a field or
// the length, write the file and open it: a bad size or step refuses the file, while a bad
// secondary field is replaced and the opening succeeds. Creation works the other way round, taking
// its size from the Columns and Rows set beforehand and the rest of the header from the options.
// The open file is mapped, so edits to cells and header fields land in the file itself.
class ReliefFile : public ::testing::Test {
 protected:
  void TearDown() override { Relief.CloseFile(); }
  std::string Write(const std::vector<uint8_t>& bytes) {
    // Each call overwrites the same r.kws, so a relief opened from it has to be closed before the
    // next write.
    const std::string path = Home.File("r.kws");
    EXPECT_TRUE(WriteBytes(path, bytes));
    return path;
  }
  TReliefHeader Header() const {
    TReliefHeader h;
    // Reads the file rather than the mapped header, which shows that a repair has reached the
    // file. It needs an open relief for its WorkPath.
    std::memcpy(&h, ReadBytes(Relief.WorkPath).data(), sizeof h);
    return h;
  }
  TOptionsGuard Options;
  TTempHome Home;
  TRelief Relief;
};

struct TRefusedCase {
  const char* Name;
  std::function<void(TReliefHeader&)> Change;
  // Bytes added to the end of the file, or cut from it when negative.
  int LengthChange;
};

// In the overflow case both counts are within their limits, yet they ask for about 3.22 billion
// bytes, past a signed 32-bit integer. The expected length must therefore be worked out in 64 bits
// to be told apart from the real 292 bytes.
TEST_F(ReliefFile, HeadersPastTheirLimitsAndWrongLengthsAreRefused) {
  const TRefusedCase cases[] = {
      {"columns 32760", [](TReliefHeader& h) { h.Columns = 32760; }, 0},
      {"columns 0", [](TReliefHeader& h) { h.Columns = 0; }, 0},
      {"rows 0", [](TReliefHeader& h) { h.Rows = 0; }, 0},
      {"rows 32768", [](TReliefHeader& h) { h.Rows = 32768; }, 0},
      {"rows negative", [](TReliefHeader& h) { h.Rows = -4; }, 0},
      {"counts that overflow 32 bits", [](TReliefHeader& h) { h.Columns = 32759; h.Rows = 32767; }, 0},
      {"header size 255", [](TReliefHeader& h) { h.HeaderSize = 255; }, 0},
      {"step 0.04 mm", [](TReliefHeader& h) { h.StepS = 0.04; }, 0},
      {"coarse step 31 mm", [](TReliefHeader& h) { h.StepS0 = 31; }, 0},
      {"step not a number", [](TReliefHeader& h) { h.StepS = std::nan(""); }, 0},
      {"refined flag 2", [](TReliefHeader& h) { h.IsRefined = 2; }, 0},
      {"one byte longer", [](TReliefHeader&) {}, 1},
      {"one byte shorter", [](TReliefHeader&) {}, -1},
      {"header cut short", [](TReliefHeader&) {}, -(4 * 3 * 2 + 8 * 3 + 100)},
  };
  for (const TRefusedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TReliefHeader h = SoundReliefHeader(4, 3);
    // The cells are laid out from the sound 4 x 3 header before the change, so a case that alters
    // the counts does not alter the amount of data behind them.
    std::vector<uint8_t> bytes = ReliefFileBytes(h, {}, {});
    c.Change(h);
    std::memcpy(bytes.data(), &h, sizeof h);
    // A sound file is 256 + 24 + 12 = 292 bytes. The last case takes off 148 and leaves 144, which
    // ends inside the header.
    bytes.resize(bytes.size() + c.LengthChange, 0);
    const std::string path = Write(bytes);
    EXPECT_EQ(Relief.OpenFile(path, false), 0);
    EXPECT_FALSE(Relief.IsOpen());
    // A refused file must leave no pointer into a mapping behind.
    EXPECT_EQ(Relief.Heights, nullptr);
    EXPECT_EQ(ReadBytes(path), bytes);  // a refused file is left as it was
  }
}

struct TRepairCase {
  const char* Name;
  std::function<void(TReliefHeader&)> Change;
  // Tells whether the field now holds its replacement value.
  std::function<bool(const TReliefHeader&)> Repaired;
};

// Replacements differ by field: motor steps and the Z unit come from the axis settings, feeds and
// the time per point become 0, the touch count, angle and safety lift become -1, and the detail
// angle and range fall back to 25 and 2.
TEST_F(ReliefFile, FieldsOutOfRangeAreRepairedInTheFile) {
  const TRepairCase cases[] = {
      {"X motor step 31", [](TReliefHeader& h) { h.StepX = 31; },
       [](const TReliefHeader& h) { return h.StepX == GetAxisStepLen(0); }},
      {"Y motor step 4801", [](TReliefHeader& h) { h.StepY = 4801; },
       [](const TReliefHeader& h) { return h.StepY == GetAxisStepLen(1); }},
      {"Z unit 3201", [](TReliefHeader& h) { h.StepZ = 3201; },
       [](const TReliefHeader& h) { return h.StepZ == GetAxisStepLen(2); }},
      {"1001 seconds a point", [](TReliefHeader& h) { h.SecPerPoint = 1001; },
       [](const TReliefHeader& h) { return h.SecPerPoint == 0; }},
      {"scan feed 1", [](TReliefHeader& h) { h.VxSurf = 1; },
       [](const TReliefHeader& h) { return h.VxSurf == 0; }},
      {"fast Y feed past the fastest period", [](TReliefHeader& h) { h.VyFast = 1000000; },
       [](const TReliefHeader& h) { return h.VyFast == 0; }},
      {"Z feed negative", [](TReliefHeader& h) { h.VzSurf = -5; },
       [](const TReliefHeader& h) { return h.VzSurf == 0; }},
      {"touch count 100001", [](TReliefHeader& h) { h.NTouches = 100001; },
       [](const TReliefHeader& h) { return h.NTouches == -1; }},
      {"angle 0.05", [](TReliefHeader& h) { h.PhiInterpGrad = 0.05; },
       [](const TReliefHeader& h) { return h.PhiInterpGrad == -1.0; }},
      {"safety lift 51", [](TReliefHeader& h) { h.ZSafeUpLackMm = 51; },
       [](const TReliefHeader& h) { return h.ZSafeUpLackMm == -1; }},
      {"detail angle 91", [](TReliefHeader& h) { h.DetailAngle = 91; },
       [](const TReliefHeader& h) { return h.DetailAngle == 25.0; }},
      {"detail range 0", [](TReliefHeader& h) { h.DetailRange = 0; },
       [](const TReliefHeader& h) { return h.DetailRange == 2; }},
  };
  for (const TRepairCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TReliefHeader h = SoundReliefHeader(4, 3);
    c.Change(h);
    ASSERT_EQ(Relief.OpenFile(Write(ReliefFileBytes(h, {}, {})), false), 1);
    // Read while the relief is still open, so the repair is known to be written by the opening and
    // not by the close.
    const TReliefHeader inFile = Header();
    EXPECT_TRUE(c.Repaired(inFile));
    // The rest stays as it was.
    EXPECT_EQ(inFile.Columns, 4);
    EXPECT_EQ(inFile.WorkTimeMs, 1000);
    Relief.CloseFile();
  }
}

TEST_F(ReliefFile, OpeningTakesTheGridAndClearsTheMarksOfAnUnfinishedScan) {
  XOptions.Mode = MD_SURF;
  TReliefHeader h = SoundReliefHeader(5, 2);
  h.StepS = 0.5;
  h.StepS0 = 4;
  h.DetailAngle = 30;
  h.DetailRange = 7;
  h.IsRefined = 1;
  // StepZ is the Z unit in micrometres times 16: 320 / 16 = 20 micrometres, the 0.02 mm expected
  // of ZUnit.
  h.StepZ = 320;
  std::vector<int16_t> heights(10, 0);
  heights[0] = -7;  // top left
  // Two mask rows of 8 bytes, since five columns are padded to a multiple of four. Every bit is
  // set, padding included, so whatever the opening clears stands out.
  std::vector<uint8_t> mask(16, 0xFF);
  ASSERT_EQ(Relief.OpenFile(Write(ReliefFileBytes(h, heights, mask)), false), 1);
  EXPECT_EQ(Relief.Columns, 5);
  EXPECT_EQ(Relief.Stride, 8);
  EXPECT_EQ(Relief.Rows, 2);
  EXPECT_EQ(Relief.IsRefined, 1);
  EXPECT_DOUBLE_EQ(Relief.SecPerPoint, 0.5);
  EXPECT_DOUBLE_EQ(Relief.ZUnit, 0.02);
  EXPECT_EQ(Relief.GetZ(0, 0), -7);
  EXPECT_EQ(Relief.MaskAt(3, 1), 0xFF & ~RM_TRANSIENT);
  EXPECT_EQ(Relief.MaskAt(7 - 3, 0), 0xB9);  // bits 1, 2 and 6 cleared
  EXPECT_DOUBLE_EQ(XOptions.ScanOpt.SurfStepS, 0.5);
  EXPECT_DOUBLE_EQ(XOptions.ScanOpt.SurfStepS0, 4);
  EXPECT_DOUBLE_EQ(XOptions.ScanOpt.DetailAngle, 30);
  EXPECT_EQ(XOptions.ScanOpt.DetailRange, 7);
  // The image size put into the options is the distance between the outer points: (5 - 1) * 0.5 =
  // 2.0 mm wide and (2 - 1) * 0.5 = 0.5 mm high.
  EXPECT_DOUBLE_EQ(XOptions.ScanOpt.SurfImgWMm, 2.0);
  EXPECT_DOUBLE_EQ(XOptions.ScanOpt.SurfImgHMm, 0.5);
  // Cells are edited in the file itself.
  Relief.Height(4, 1) = -9;
  Relief.CloseFile(false);
  const std::vector<uint8_t> bytes = ReadBytes(Home.File("r.kws"));
  int16_t last = 0;
  // Cell (4, 1) is number 1 * 5 + 4 = 9, the last height, at byte 256 + 18 = 274.
  std::memcpy(&last, bytes.data() + 256 + 9 * 2, 2);
  EXPECT_EQ(last, -9);
}

TEST_F(ReliefFile, ABlankReliefHasTheHeaderOfTheOptionsAndZeroCells) {
  XOptions.K_ld_mkm = 12;
  XOptions.ScanOpt.SurfStepS = 0.4;
  XOptions.ScanOpt.DetailRange = 5;
  Relief.Columns = 10;  // 50 cells: no island small enough to be taken out
  Relief.Rows = 5;
  ASSERT_EQ(Relief.OpenFile(Home.File("new.kws"), true), 1);
  const std::vector<uint8_t> bytes = ReadBytes(Home.File("new.kws"));
  // Ten columns take 12 bytes in a mask row, so the file has 256 + 100 + 60 = 416 bytes.
  ASSERT_EQ(bytes.size(), 256u + 10 * 5 * 2 + 12 * 5);
  EXPECT_EQ(std::memcmp(bytes.data(), "122\0", 4), 0);
  const TReliefHeader h = Header();
  EXPECT_EQ(h.HeaderSize, 256);
  EXPECT_EQ(h.StepZ, 12 * 16);
  EXPECT_EQ(h.StepX, GetAxisStepLen(0));
  EXPECT_DOUBLE_EQ(h.StepS, 0.4);
  EXPECT_EQ(h.DetailRange, 5);
  EXPECT_EQ(h.Reserved44, 0);
  for (uint8_t b : h.Reserved) EXPECT_EQ(b, 0);
  for (size_t i = 256; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
  // A header written again over the mapped one keeps the reserved bytes zero too.
  std::memset(Relief.Hdr->Reserved, 0x55, sizeof Relief.Hdr->Reserved);
  TReliefHeader again;
  Relief.FillHeader(again, false, 77);
  // The time given here is -1, and the mapped header still ends up with 77, so -1 does not replace
  // the time set by the call before.
  Relief.FillHeader(again, true, -1);
  EXPECT_EQ(Relief.Hdr->WorkTimeMs, 77);
  for (uint8_t b : Relief.Hdr->Reserved) EXPECT_EQ(b, 0);
}

TEST_F(ReliefFile, TheTopRowsMaskIsTheLastMaskRowOfTheFile) {
  Relief.Columns = 5;
  Relief.Rows = 3;
  ASSERT_EQ(Relief.OpenFile(Home.File("new.kws"), true), 1);
  Relief.MaskAt(2, 0) = 0x80;
  Relief.CloseFile(false);
  const std::vector<uint8_t> bytes = ReadBytes(Home.File("new.kws"));
  // The 15 heights take 30 bytes. Mask rows run bottom-up, so the top row of three is the third
  // stored one and column 2 lies at 256 + 30 + 16 + 2 = 304.
  EXPECT_EQ(bytes[256 + 30 + 2 * 8 + 2], 0x80);
}

TEST_F(ReliefFile, AFileThatCannotBeOpenedOpensNothing) {
  EXPECT_EQ(Relief.OpenFile(Home.File("missing.kws"), false), 0);
  EXPECT_FALSE(Relief.IsOpen());
  // Creation takes its size from these members, and a grid without columns is refused like a
  // missing file.
  Relief.Columns = 0;
  Relief.Rows = 3;
  EXPECT_EQ(Relief.OpenFile(Home.File("empty.kws"), true), 0);
  EXPECT_FALSE(Relief.IsOpen());
}

}  // namespace
