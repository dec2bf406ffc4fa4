// The ".adat" file: what a milling command's record writes, read back with its own reader here,
// and what the record reads back from a file, sound, damaged, cut off or of another machine.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/files/data_folder.h"
#include "common/frame/ui_services.h"
#include "support/file_contents.h"
#include "support/full_disk.h"
#include "toolpath/spindle_load/spindle_load_file.h"
#include "toolpath/spindle_load/spindle_load_fixture.h"

namespace {

// Puts four bytes together, lowest first, so the test does not lean on the code that wrote them.
// The top byte is widened to unsigned before its shift, since a byte of 0x80 or more would not fit
// a signed int after it. The caller must make sure that at + 3 lies inside the buffer.
int32_t AdatI32At(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                              (static_cast<uint32_t>(b[at + 3]) << 24));
}

// Overwrites four bytes in place, lowest first, and never grows the buffer. A negative field is
// passed as its unsigned pattern, 0xFFFFFFFF for -1.
void PutAdatI32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Keeps the toolpath in a "parts" folder apart from the data folder, so a test can tell which of
// the two places a record was written to or read from.
class SpindleLoadFile : public SpindleLoadFixture {
 protected:
  void SetUp() override {
    SpindleLoadFixture::SetUp();
    ToolpathPath = Home.Path + "/parts/relief.tap";
    std::filesystem::create_directories(Home.Path + "/parts");
    std::ofstream(ToolpathPath) << "G1 X1\n";
  }

  // A job's record: base 40, loads 50, 70 and 45 on commands 0, 2 and 3.
  void Record() {
    // The last three numbers of a sample are positions in drive steps, and each sample here moves
    // on a single axis. The file test below relies on these values.
    ASSERT_TRUE(gSpindleLoad.Reset());
    gSpindleLoad.SetBase(40);
    gSpindleLoad.AddSample(At(0, 50, 100, 0, 0));
    gSpindleLoad.AddSample(At(2, 70, 0, -40, 0));
    gSpindleLoad.AddSample(At(3, 45, 0, 0, 16));
  }

  std::string DataFile() const { return GetDataPath("relief.adat"); }

  std::string ToolpathPath;
};

TEST_F(SpindleLoadFile, AJobsRecordIsWrittenInTheDataFolderUnderTheToolpathsName) {
  Record();
  ASSERT_TRUE(SaveSpindleLoadFile(ToolpathPath));
  EXPECT_EQ(Ui.StatusText(), "Writing spindle current to file...");
  const std::vector<uint8_t> b = ReadBytes(DataFile());
  // A 64-byte header, then 12 bytes for each of the three samples, 100 in all.
  ASSERT_EQ(b.size(), 64u + 3 * 12);
  EXPECT_EQ(AdatI32At(b, 0), 25153);
  EXPECT_EQ(std::memcmp(b.data(), "Ab\0\0", 4), 0);
  EXPECT_EQ(AdatI32At(b, 4), 64);
  EXPECT_EQ(AdatI32At(b, 8), 3);
  EXPECT_EQ(AdatI32At(b, 12), 5);    // commands of the program
  EXPECT_EQ(AdatI32At(b, 16), 40);   // base
  EXPECT_EQ(AdatI32At(b, 20), 300);  // ref
  // The drive steps of X, Y and Z are kept in sixteenths of a micrometre: 1600 is 100 µm, 800 is
  // 50 and 400 is 25.
  EXPECT_EQ(AdatI32At(b, 24), 1600);
  EXPECT_EQ(AdatI32At(b, 28), 800);
  EXPECT_EQ(AdatI32At(b, 32), 400);
  double length = 0;
  std::memcpy(&length, b.data() + 40, 8);
  EXPECT_EQ(length, 123.25);
  // The words around the length, which takes bytes 40 to 47, must be written as zero.
  for (size_t at : {36u, 48u, 52u, 56u, 60u}) EXPECT_EQ(AdatI32At(b, at), 0) << at;
  // Command, micrometres from the zero, axis with the load above it.
  const int32_t samples[3][3] = {
      {0, 10000, 50 << 16}, {2, -2000, (70 << 16) | 1}, {3, 400, (45 << 16) | 2}};
  // Positions are steps times step size: 100 * 100 = 10000 on X, -40 * 50 = -2000 on Y, 16 * 25 =
  // 400 on Z. The third word holds the axis in its low half and the load in its high half.
  for (size_t i = 0; i < 3; ++i)
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(AdatI32At(b, 64 + 12 * i + 4 * k), samples[i][k]);
  EXPECT_FALSE(std::filesystem::exists(Home.Path + "/parts/relief.adat"));
}

// Having nothing to save counts as success: first with no record at all, then with one that has a
// base but no samples.
TEST_F(SpindleLoadFile, NothingIsWrittenWithoutARecordOrSamples) {
  EXPECT_TRUE(SaveSpindleLoadFile(ToolpathPath));
  ASSERT_TRUE(gSpindleLoad.Reset());
  gSpindleLoad.SetBase(40);
  EXPECT_TRUE(SaveSpindleLoadFile(ToolpathPath));
  EXPECT_FALSE(std::filesystem::exists(DataFile()));
}

TEST_F(SpindleLoadFile, AFailedWriteIsReportedAndLeavesNoFile) {
  Record();
  std::filesystem::create_directories(DataFile());  // a folder holds the name
  Ui.Answer(IDOK);
  EXPECT_FALSE(SaveSpindleLoadFile(ToolpathPath));
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "The file \"" + DataFile() + "\" cannot be written: Is a directory.");
  EXPECT_TRUE(std::filesystem::is_directory(DataFile()));
}

// A disk that takes no more data: the last job's record stays whole and the message says why.
TEST_F(SpindleLoadFile, AFullDiskKeepsTheLastJobsRecord) {
  Record();
  ASSERT_TRUE(SaveSpindleLoadFile(ToolpathPath));
  const std::vector<uint8_t> before = ReadBytes(DataFile());
  // One more sample makes the new record differ from the file, so equal bytes afterwards prove
  // that the old file was kept and not written again.
  gSpindleLoad.AddSample(At(4, 60, 0, 0, 0));
  Ui.Answer(IDOK);
  {
    // The full disk lasts for this one save and is gone before the file is read back for the
    // comparison.
    const TFullDisk full;
    EXPECT_FALSE(SaveSpindleLoadFile(ToolpathPath));
  }
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "The file \"" + DataFile() + "\" cannot be written: File too large.");
  EXPECT_EQ(ReadBytes(DataFile()), before);
}

TEST_F(SpindleLoadFile, TheRecordComesBackWithTheToolpathOnTheScaleOfTheOptionsNow) {
  Record();
  const std::vector<TSpndA> written = gSpindleLoad.Snapshot().Samples;
  ASSERT_TRUE(SaveSpindleLoadFile(ToolpathPath));
  gSpindleLoad.Drop();
  // Changed after saving: the full scale of 80 below is twice the base of 40, following this 200
  // and not the 300 stored in the file.
  XOptions.InvModel.Word(INV_WORD_SPNDA_REF) = 200;
  ASSERT_TRUE(LoadSpindleLoadFile(ToolpathPath));
  const TSpindleLoadSnapshot s = gSpindleLoad.Snapshot();
  EXPECT_EQ(s.Samples, written);
  EXPECT_EQ(s.Base, 40);
  EXPECT_EQ(s.FullScale, 80);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(SpindleLoadFile, TheFileBesideTheToolpathIsReadWhenTheDataFolderHasNone) {
  Record();
  ASSERT_TRUE(SaveSpindleLoadFile(ToolpathPath));
  // Moved rather than copied, so the data folder no longer has the file and only the one beside
  // the toolpath is left to find.
  std::filesystem::rename(DataFile(), Home.Path + "/parts/relief.adat");
  gSpindleLoad.Drop();
  ASSERT_TRUE(LoadSpindleLoadFile(ToolpathPath));
  EXPECT_EQ(gSpindleLoad.SampleCount(), 3u);
}

// With recording on, a toolpath that has no file also drops the record in memory, so loads of an
// earlier job are not left to stand for it.
TEST_F(SpindleLoadFile, NoFileNoRecordAndNoMessage) {
  Record();
  EXPECT_FALSE(LoadSpindleLoadFile(ToolpathPath));
  EXPECT_FALSE(gSpindleLoad.HasRecord());
  EXPECT_TRUE(Ui.Shown().empty());
}

// Here the load is turned down before it touches the record, unlike the case of a missing file,
// where the record goes.
TEST_F(SpindleLoadFile, OutsideMillingOrWithoutRecordingNothingIsReadAndTheRecordStays) {
  Record();
  ASSERT_TRUE(SaveSpindleLoadFile(ToolpathPath));
  struct {
    const char* What;
    void (*Change)(TSpndAProgram&);
  } const cases[] = {
      {"engraving", [](TSpndAProgram&) { XOptions.Mode = MD_ENGRAVE; }},
      {"recording off", [](TSpndAProgram&) { XOptions.IsSpndACtlWriteFile = 0; }},
      {"current control off",
       [](TSpndAProgram&) { XOptions.InvModel.Word(INV_WORD_SPNDA_CTL) = 0; }},
      {"no toolpath lines", [](TSpndAProgram& p) { p.Lines = 0; }},
  };
  for (const auto& c : cases) {
    // Puts the options back at the end of each round. Program is not one of them, so it is copied
    // and restored by hand.
    TOptionsGuard restore;
    TSpndAProgram program = Program;
    c.Change(Program);
    gSpindleLoad.AddSample(At(1, 99));
    const size_t before = gSpindleLoad.SampleCount();
    EXPECT_FALSE(LoadSpindleLoadFile(ToolpathPath)) << c.What;
    EXPECT_EQ(gSpindleLoad.SampleCount(), before) << c.What;
    // Without this an empty record would pass as one that stayed.
    EXPECT_GT(before, 0u) << c.What;
    Program = program;
  }
}

// What a damaged file does to the record: 1135 (Error), 348 (Warning) or nothing said.
TEST_F(SpindleLoadFile, ADamagedFileIsRefusedAndLeavesNoRecord) {
  Record();
  ASSERT_TRUE(SaveSpindleLoadFile(ToolpathPath));
  const std::vector<uint8_t> sound = ReadBytes(DataFile());
  const std::string headerError = "Error reading spindle current file header: '" + DataFile() + "'";
  // The sizes come from the stored sixteenths: 200 in the file is 12.500 µm and 800 in the options
  // is 50.000.
  const std::string stepsDiffer =
      "Spindle current file - drive steps are in file are differ from options\n"
      "in file: X=100.000, Y=50.000, Z=12.500 mkm\n"
      "in options: X=100.000, Y=50.000, Z=50.000 mkm";
  // Samples start at byte 64 and take 12 each, so 64 + 24 is the third one's command and 64 + 12 +
  // 8 the second one's axis word. Command 5 is refused because a program of five ends at 4, and
  // command 1 because it follows 2. The last two cases have a sound header but too few bytes for
  // their samples: the record is dropped without a message.
  struct {
    const char* What;
    std::function<void(std::vector<uint8_t>&)> Spoil;
    std::string Text;  // empty: no message
    std::string Caption;
  } const cases[] = {
      {"header size 60", [](auto& b) { PutAdatI32(b, 4, 60); }, headerError, "Error"},
      {"another magic", [](auto& b) { PutAdatI32(b, 0, 25154); }, headerError, "Error"},
      {"header cut short", [](auto& b) { b.resize(40); }, headerError, "Error"},
      {"an empty file", [](auto& b) { b.clear(); }, headerError, "Error"},
      {"other Z steps", [](auto& b) { PutAdatI32(b, 32, 200); }, stepsDiffer, "Warning"},
      {"another command count", [](auto& b) { PutAdatI32(b, 12, 6); }, headerError, "Error"},
      {"a negative count", [](auto& b) { PutAdatI32(b, 8, 0xFFFFFFFFu); }, headerError, "Error"},
      {"axis 3", [](auto& b) { PutAdatI32(b, 64 + 12 + 8, (70u << 16) | 3); }, headerError,
       "Error"},
      {"a command beyond the program", [](auto& b) { PutAdatI32(b, 64 + 24, 5); }, headerError,
       "Error"},
      {"a negative command", [](auto& b) { PutAdatI32(b, 64, 0xFFFFFFFFu); }, headerError, "Error"},
      {"commands going back", [](auto& b) { PutAdatI32(b, 64 + 24, 1); }, headerError, "Error"},
      {"cut inside the samples", [](auto& b) { b.resize(b.size() - 5); }, "", ""},
      {"a count beyond the file", [](auto& b) { PutAdatI32(b, 8, 0x7FFFFFFF); }, "", ""},
  };
  for (const auto& c : cases) {
    TScriptedUi ui;
    if (!c.Text.empty()) ui.Answer(IDOK);
    std::vector<uint8_t> b = sound;
    c.Spoil(b);
    ASSERT_TRUE(WriteBytes(DataFile(), b));
    // The saved file has 400, the damaged one 200 and the options now 800, so the message shows
    // which number came from where.
    if (c.Caption == "Warning") XOptions.StepZ = 800;
    // A record has to be there before each load, or its absence afterwards would prove nothing.
    Record();
    EXPECT_FALSE(LoadSpindleLoadFile(ToolpathPath)) << c.What;
    // Restored before the checks, so the next round again meets options that match the sound file.
    XOptions.StepZ = 400;
    EXPECT_FALSE(gSpindleLoad.HasRecord()) << c.What;
    const auto shown = ui.Shown();
    if (c.Text.empty()) {
      EXPECT_TRUE(shown.empty()) << c.What;
      continue;
    }
    ASSERT_EQ(shown.size(), 1u) << c.What;
    EXPECT_EQ(shown[0].Text, c.Text) << c.What;
    EXPECT_EQ(shown[0].Caption, c.Caption) << c.What;
  }
}

}  // namespace
