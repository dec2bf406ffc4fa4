// "Report" writes the work list of the mode to "lst.txt": the mode's two headings, a line a job
// and the total line, with CR LF line ends; a damaged list or a report that cannot be written
// leaves any earlier report as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"
#include "support/work_list_file.h"
#include "work/worklist/work_list_report.h"

namespace {

// Builds one sealed engraving record by byte offset: start time at 40, end time at 48, area done
// at 60 and total area at 68, both in square millimetres. Seal comes last because a byte changed
// after it makes the whole list count as damaged.
TWlFileRec ReportEngraving(const std::string& name, int64_t seconds, double area) {
  TWlFileRec r;
  r.SetText(0, name);
  r.SetI64(40, 1'700'000'000);
  r.SetI64(48, 1'700'000'000 + seconds);
  r.SetU16(56, 1);
  r.SetU16(58, 0xFFFD);
  r.SetF64(60, area);
  r.SetF64(68, 1000);
  r.SetI32(76, 1600);
  r.SetText(88, "Granite");
  r.Seal();
  return r;
}

class WorkListReportTest : public ::testing::Test {
 protected:
  // Stays above the two paths, which are built from it: members are initialised in the order they
  // are declared.
  TTempFolder Dir;
  const std::string List = Dir.File("lst.kwv");
  const std::string Report = Dir.File("lst.txt");
};

TEST_F(WorkListReportTest, TheReportHoldsTheHeadingsALineAJobAndTheTotalInCrLfLines) {
  // 90 s and 120 s give 3 min, the half minute dropped; 500 and 750 sq.mm give 12.5 sq.cm.
  ASSERT_TRUE(WriteBytes(List, WlFileBytes({ReportEngraving("a", 90, 500),
                                            ReportEngraving("b", 120, 750)})));
  ASSERT_EQ(WriteWorkListReport(List, Report, MD_ENGRAVE, false), TWorkListReport::Written);
  const std::string text = ReadText(Report);
  TWorkList list;
  // The rows come from the loader because their times are shown in local time and so depend on the
  // machine. A ReportLine ends in a single LF, which is cut off below and replaced by CR LF.
  ASSERT_EQ(LoadWorkList(List, MD_ENGRAVE, false, list), TWorkListLoad::Ok);
  const std::string want =
      "   #  Picture name                Date                  Time     Exit    Percent   Square"
      "        Step     Material\r\n"
      "                                                                 code                  "
      "        /dZ,dT\r\n\r\n" +
      list.Rows[0].ReportLine.substr(0, list.Rows[0].ReportLine.size() - 1) + "\r\n" +
      list.Rows[1].ReportLine.substr(0, list.Rows[1].ReportLine.size() - 1) + "\r\n" +
      "\r\nTotal pictures: 2, total square: 12.5 sq.cm, total time: 3 min (0 hrs / 0 days)\r\n";
  EXPECT_EQ(text, want);
}

TEST_F(WorkListReportTest, EachModeHasItsHeadingsAndTheReliefsPercentIsOne) {
  // No list file has been written here, and that is no error: the report is made as for zero jobs.
  ASSERT_EQ(WriteWorkListReport(List, Report, MD_SURF, false), TWorkListReport::Written);
  const std::string surf = ReadText(Report);
  EXPECT_EQ(surf.rfind("   #   Picture name", 0), 0u);
  EXPECT_NE(surf.find("/%interp.\r\n\r\n"), std::string::npos);
  EXPECT_EQ(surf.find("%%"), std::string::npos);
  EXPECT_NE(surf.find("Total pictures: 0"), std::string::npos) << "no file: a total of zeros";
  ASSERT_EQ(WriteWorkListReport(List, Report, MD_MILL, false), TWorkListReport::Written);
  EXPECT_NE(ReadText(Report).find("of lines\r\n\r\n"), std::string::npos);
}

TEST_F(WorkListReportTest, AFileWithoutRecordsGivesTheHeadingsAlone) {
  // Unlike a missing file, a list file that holds no records gives no total line, so the text ends
  // with the blank line after the headings.
  ASSERT_TRUE(WriteBytes(List, WlFileBytes({})));
  ASSERT_EQ(WriteWorkListReport(List, Report, MD_ENGRAVE, false), TWorkListReport::Written);
  const std::string text = ReadText(Report);
  EXPECT_EQ(text.find("Total"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
}

TEST_F(WorkListReportTest, ADamagedListOrAnUnwritableReportLeavesTheOldReport) {
  ASSERT_TRUE(WriteText(Report, "old"));
  TWlFileRec bad = ReportEngraving("a", 90, 500);
  // Byte 100 lies behind the seven letters of the material that starts at 88, so the record still
  // reads well and is refused just because the flip follows Seal.
  bad.Bytes[100] ^= 0x10;
  // One bad record after a good one, a file of three bytes, and a changed byte 4 ahead of a good
  // record each condemn the whole list.
  const std::vector<std::vector<uint8_t>> damaged = {
      WlFileBytes({ReportEngraving("a", 90, 500), bad}), {98, 0, 0}, [] {
        auto b = WlFileBytes({ReportEngraving("a", 90, 500)});
        b[4] = 7;
        return b;
      }()};
  for (const auto& bytes : damaged) {
    ASSERT_TRUE(WriteBytes(List, bytes));
    EXPECT_EQ(WriteWorkListReport(List, Report, MD_ENGRAVE, false), TWorkListReport::Damaged);
    EXPECT_EQ(ReadText(Report), "old");
  }
  // A sound list again, so the failure below can come from the missing folder alone.
  ASSERT_TRUE(WriteBytes(List, WlFileBytes({ReportEngraving("a", 90, 500)})));
  EXPECT_EQ(WriteWorkListReport(List, Dir.File("missing/lst.txt"), MD_ENGRAVE, false),
            TWorkListReport::NotWritten);
}

TEST_F(WorkListReportTest, TheStatusTextNamesTheReport) {
  EXPECT_EQ(FormatReportWritten("/data/lst122a0.txt"),
            "Work list has written to file \"/data/lst122a0.txt\"");
}

}  // namespace
