// The start of the program cuts the work list to its newest records: the header stays, the
// oldest go, and a file that cannot be replaced whole is left as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/worklist/work_log_trim.h"
#include "support/file_contents.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"
#include "support/work_list_file.h"

namespace {

// Records numbered by their start time, oldest first.
std::vector<TWlFileRec> WlNumberedRecs(int64_t n) {
  // Start() reads the value set at offset 40, so the record at index i starts at i and shows which
  // records survived a cut.
  std::vector<TWlFileRec> recs(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) {
    TWlFileRec& r = recs[static_cast<size_t>(i)];
    r.SetText(0, "job");
    r.SetI64(40, i);
    r.SetI64(48, i + 100);
    r.SetU16(56, 1);
    r.SetU16(58, 0xFFFD);
    // Sealing comes last because the first test compares Check() with Sum() over the finished
    // record.
    r.Seal();
  }
  return recs;
}

class WorkLogTrimTest : public ::testing::Test {
 protected:
  TTempFolder Dir;
  const std::string Path = Dir.File("lst.kwv");
};

TEST_F(WorkLogTrimTest, SixtyThousandAndOneRecordsKeepTheNewestSixtyThousand) {
  ASSERT_TRUE(WriteBytes(Path, WlFileBytes(WlNumberedRecs(60001))));
  EXPECT_EQ(TrimWorkLog(Path), TWorkLogTrim::Trimmed);
  const TWlFile f = ReadWlFile(Path);
  EXPECT_EQ(f.Format, 98);
  EXPECT_EQ(f.HeaderSize, 8);
  EXPECT_EQ(f.Tail, 0u);
  ASSERT_EQ(f.Recs.size(), 60000u);
  // One record too many drops only start time 0, so index i holds i + 1. The stride of 997 ends at
  // index 59820; back() covers the last record.
  for (size_t i = 0; i < f.Recs.size(); i += 997) {
    EXPECT_EQ(f.Recs[i].Start(), static_cast<int64_t>(i) + 1);
    EXPECT_EQ(f.Recs[i].Check(), f.Recs[i].Sum());
  }
  EXPECT_EQ(f.Recs.back().Start(), 60000);
  EXPECT_TRUE(TempFilesBeside(Path).empty());
}

TEST_F(WorkLogTrimTest, ChunksAndAPartialTailAreMovedWholeWithoutIt) {
  std::vector<uint8_t> bytes = WlFileBytes(WlNumberedRecs(20000));
  // A record's fields reach at least byte 60, so 50 bytes are a tail and not one more record. The
  // cut drops 20000 - 9000 = 11000 records, making 11000 the first start time left.
  bytes.insert(bytes.end(), 50, 0xAA);
  ASSERT_TRUE(WriteBytes(Path, bytes));
  EXPECT_EQ(TrimWorkLog(Path, 9000), TWorkLogTrim::Trimmed);
  const TWlFile f = ReadWlFile(Path);
  ASSERT_EQ(f.Recs.size(), 9000u);
  EXPECT_EQ(f.Tail, 0u);
  for (size_t i = 0; i < f.Recs.size(); ++i)
    ASSERT_EQ(f.Recs[i].Start(), static_cast<int64_t>(i) + 11000) << i;
}

TEST_F(WorkLogTrimTest, FilesWithNothingToCutOrNotOursAreLeftAlone) {
  std::vector<uint8_t> otherFormat = WlFileBytes(WlNumberedRecs(5));
  // Five records exceed the limit of 3 used below, so only the format number keeps this file from
  // being cut.
  otherFormat[0] = 99;
  const struct {
    const char* What;
    std::vector<uint8_t> Bytes;
  } cases[] = {
      {"as many as kept", WlFileBytes(WlNumberedRecs(3))},
      {"fewer", WlFileBytes(WlNumberedRecs(1))},
      {"header only", WlFileBytes({})},
      {"header cut short", {98, 0, 0, 0}},
      {"another format", otherFormat},
      {"empty", {}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteBytes(Path, c.Bytes));
    EXPECT_EQ(TrimWorkLog(Path, 3), TWorkLogTrim::Kept) << c.What;
    EXPECT_EQ(ReadBytes(Path), c.Bytes) << c.What;
  }
  // A missing file counts as Kept, not Failed.
  EXPECT_EQ(TrimWorkLog(Dir.File("none.kwv"), 3), TWorkLogTrim::Kept);
}

TEST_F(WorkLogTrimTest, AFileThatCannotBeReplacedStaysWhole) {
  // The disk takes no more data.
  const std::string path = Dir.File("full.kwv");
  const std::vector<uint8_t> bytes = WlFileBytes(WlNumberedRecs(6));
  ASSERT_TRUE(WriteBytes(path, bytes));
  {
    // The full disk begins after the file is written and ends before it is read back. Six records
    // against a limit of 2 make a cut necessary, so the failure comes from replacing the file.
    const TFullDisk full;
    EXPECT_EQ(TrimWorkLog(path, 2), TWorkLogTrim::Failed);
  }
  EXPECT_EQ(ReadBytes(path), bytes);
}

}  // namespace
