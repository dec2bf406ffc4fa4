// The drive test's program: its lines per axis, stroke, passes, direction and velocity, with CR LF
// line ends, and the file it is written to in the data folder.

#include "options/drive_test_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/files/data_folder.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "support/file_contents.h"
#include "support/full_disk.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

namespace {

// Splits at CR LF and drops the pair. A final CR LF adds no empty line, but a rest without one is
// marked, so "A\r\nB" gives "A" and "<no CR LF>B" and cannot match an expected program. A lone
// line feed stays inside its line and breaks the match as well.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      out.push_back("<no CR LF>" + text.substr(start));
      break;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

struct TProgramCase {
  const char* Name;
  int Axis;
  // The stroke in micrometres: 25500 is written as 25.500 mm.
  int LenMkm;
  int Passes;
  // 0 is forward and 1 backward. Which sign that gives depends on the axis, see the Y cases.
  int Direction;
  // Micrometres per second. The program's F word is in millimetres per minute, so the value is
  // multiplied by 60 and divided by 1000.
  int VMax;
  std::vector<std::string> Want;
};

TOptions CaseOptions(const TProgramCase& c) {
  TOptions o;
  o.MillTestCurCh = c.Axis;
  o.MillTestLenMkm = c.LenMkm;
  o.MillTestNPass = c.Passes;
  // The other two axes get the opposite direction, so a program that reads the wrong axis's field
  // comes out with the wrong sign.
  o.MillTestDirX = o.MillTestDirY = o.MillTestDirZ = 1 - c.Direction;
  (c.Axis == 0 ? o.MillTestDirX : c.Axis == 1 ? o.MillTestDirY : o.MillTestDirZ) = c.Direction;
  // 777 would give F46.6, which no case expects, so a velocity taken from another axis is noticed.
  o.MillVMax_X = o.MillVMax_Y = o.MillVMax_Z = 777;
  (c.Axis == 0 ? o.MillVMax_X : c.Axis == 1 ? o.MillVMax_Y : o.MillVMax_Z) = c.VMax;
  return o;
}

// The feed has one rounded decimal: 30000 gives 1800.0, 12345 gives 740.7, and 20001 gives
// 1200.06, written as 1200.1. The Y axis has its sign turned round against X and Z: forward goes
// to -25.500 there, while X and Z go to a positive coordinate.
const std::vector<TProgramCase> kCases = {
    {"X forward, two passes", 0, 100000, 2, 0, 30000,
     {"T1M6", "G1X0.000F1800.0", "X100.000", "X0.000", "X100.000", "X0.000", "M30"}},
    {"X backward", 0, 100000, 1, 1, 30000,
     {"T1M6", "G1X0.000F1800.0", "X-100.000", "X0.000", "M30"}},
    {"Y forward runs negative", 1, 25500, 1, 0, 50,
     {"T1M6", "G1Y0.000F3.0", "Y-25.500", "Y0.000", "M30"}},
    {"Y backward runs positive", 1, 1000, 2, 1, 500000,
     {"T1M6", "G1Y0.000F30000.0", "Y1.000", "Y0.000", "Y1.000", "Y0.000", "M30"}},
    {"Z forward", 2, 1000000, 1, 0, 12345,
     {"T1M6", "G1Z0.000F740.7", "Z1000.000", "Z0.000", "M30"}},
    {"Z backward, a part of a micrometre in the feed", 2, 1234, 1, 1, 20001,
     {"T1M6", "G1Z0.000F1200.1", "Z-1.234", "Z0.000", "M30"}},
};

TEST(DriveTestFile, ProgramLinesFollowAxisLengthPassesDirectionAndVelocity) {
  for (const TProgramCase& c : kCases) {
    EXPECT_EQ(Lines(MakeDriveTestProgram(CaseOptions(c))), c.Want) << c.Name;
  }
}

TEST(DriveTestFile, EveryPassIsOneStrokeOutAndBack) {
  TOptions o;
  o.MillTestCurCh = 0;
  for (int passes : {1, 3, 10000}) {
    o.MillTestNPass = passes;
    const std::vector<std::string> lines = Lines(MakeDriveTestProgram(o));
    // Three lines are fixed: the tool change, the first move with the feed, and M30. Each pass
    // adds two, so 10000 passes make 20003 lines. The check is an ASSERT because back() on an
    // empty vector is undefined.
    ASSERT_EQ(lines.size(), static_cast<size_t>(3 + 2 * passes)) << passes;
    EXPECT_EQ(lines.back(), "M30");
  }
}

TEST(DriveTestFile, NamedAfterTheAxisInTheDataFolder) {
  TTempHome home;
  const char* names[] = {"test_coord_x.tap", "test_coord_y.tap", "test_coord_z.tap"};
  for (int axis = 0; axis < 3; ++axis) {
    TOptions o;
    o.MillTestCurCh = axis;
    const std::string path = WriteDriveTestFile(o);
    EXPECT_EQ(path, GetDataPath(names[axis]));
    // The file must hold the generated text byte for byte, so the CR LF ends have to survive the
    // writing.
    EXPECT_EQ(ReadText(path), MakeDriveTestProgram(o)) << names[axis];
    EXPECT_EQ(DriveTestFileName(axis), names[axis]);
  }
  // An index out of range is the X axis, as the dialog shows it.
  EXPECT_EQ(DriveTestFileName(7), "test_coord_x.tap");
  EXPECT_EQ(DriveTestAxisLetter(-1), 'X');
}

TEST(DriveTestFile, AFileThatCannotBeWrittenGivesNoPathAndSaysWhy) {
  TTempHome home;
  TScriptedUi ui;
  // A folder stands where the file goes: nothing can take its name.
  const std::string path = GetDataPath("test_coord_y.tap");
  std::filesystem::create_directory(path);
  TOptions o;
  o.MillTestCurCh = 1;
  // The answer is queued before the call, because the message box comes up inside
  // WriteDriveTestFile.
  ui.Answer(IDOK);
  // An empty path is the sign of failure; the reason has already been shown to the user by then.
  EXPECT_EQ(WriteDriveTestFile(o), "");
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "The file \"" + path + "\" cannot be written: Is a directory.");
  EXPECT_TRUE(std::filesystem::is_directory(path));
  // The failed attempt must also clean up after itself: no temporary file may stay next to the
  // target.
  EXPECT_TRUE(TempFilesBeside(path).empty());
}

TEST(DriveTestFile, AFullDiskKeepsTheLastTestProgram) {
  TTempHome home;
  TScriptedUi ui;
  const std::string path = GetDataPath("test_coord_x.tap");
  // An earlier program with recognisable text, against which the failed write is measured below.
  ASSERT_TRUE(WriteText(path, "G0 X1\n"));
  TOptions o;
  ui.Answer(IDOK);
  {
    // The full disk lasts for this block only, so the checks after it run with normal writing
    // restored.
    const TFullDisk full;
    EXPECT_EQ(WriteDriveTestFile(o), "");
  }
  ASSERT_EQ(ui.Shown().size(), 1u);
  // This is the system's text for EFBIG, not the "No space left on device" of ENOSPC, so the
  // simulated full disk shows itself as a size limit.
  EXPECT_EQ(ui.Shown()[0].Text, "The file \"" + path + "\" cannot be written: File too large.");
  // The old text can survive only if the target is left alone until the new text has been written
  // completely. Opening the target for writing first would have emptied it.
  EXPECT_EQ(ReadText(path), "G0 X1\n");
  EXPECT_TRUE(TempFilesBeside(path).empty());
}

}  // namespace
