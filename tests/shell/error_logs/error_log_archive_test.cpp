// "Save error logs..." apart from its window: the list of files (each path once, the documents
// only on request, the program's own files only when they exist), the archive written over the
// old one in the data folder, its messages, the refusals, and a failure midway that keeps the
// cabinets already written.

#include <gtest/gtest.h>

#include <utility>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "shell/error_logs/error_log_archive.h"
#include "shell/error_logs/error_log_files.h"
#include "shell/error_logs/error_log_settings.h"
#include "support/cab_tools.h"
#include "support/file_contents.h"
#include "support/full_disk.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "support/temp_home.h"

namespace {

// The generator is seeded, so the same size and seed give the same bytes again and a test can
// rebuild what it wrote instead of keeping a copy. Random bytes hardly compress, which makes the
// size of a file inside a cabinet predictable.
std::vector<uint8_t> RandomBytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<uint8_t> bytes(n);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(gen());
  return bytes;
}

// Each test gets its own document and layer table, installed in the globals that the code under
// test reads. The members are built before the constructor body runs, so the options guard is
// already in place when the body overwrites the options.
class ErrorLogArchive : public ::testing::Test {
 protected:
  ErrorLogArchive() {
    ResetCfgFileName();
    XOptions = TOptions();
    // The document is held in an optional so that it is built here, once the options are back at
    // their defaults, and not together with the other members.
    Doc.emplace();
    SavedDoc = std::exchange(gDoc, &*Doc);
    SavedLayers = std::exchange(gLayers, &Layers);
  }
  ~ErrorLogArchive() override {
    // What another test left stays its own: it is given back, not dropped.
    gLayers = SavedLayers;
    // This body runs before the members are destroyed, so neither global points at this fixture's
    // objects while they go.
    gDoc = SavedDoc;
  }

  TLayers* SavedLayers = nullptr;
  CKweltDoc* SavedDoc = nullptr;
  static std::string Data(const std::string& name) { return GetDataPath(name); }
  // Takes the plain name and gives the path with the configuration's suffix: for "wlog.kwv" the
  // list test expects "wlog122a1.kwv" in the data folder.
  static std::string Cfg(const std::string& name) { return GetCfgDataPath(name); }
  // The program's configuration and log files as a run leaves them.
  static void WriteOwnFiles() {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(WriteText(Data(GetCfgFileName()), "Mode = 0\r\n"));
    ASSERT_TRUE(WriteText(Cfg("wlog.kwv"), "log line\r\n"));
    ASSERT_TRUE(WriteText(Cfg("mtf.kwv"), "materials\r\n"));
  }
  // A layer in the slot whose source (and mask) are the files given.
  void AddLayer(int slot, const std::string& source, const std::string& mask, bool raster = true) {
    TLayer& l = Layers.Layers[static_cast<size_t>(slot)];
    l.Flags = LF_USED | (raster ? LF_RASTER : LF_VECTOR);
    l.SrcPath = source;
    l.MaskSrcPath = mask;
    // Order lists the slots in the order they were added, whatever their numbers. A slot may be
    // added once per test, or it would be counted twice.
    Layers.Order[static_cast<size_t>(Layers.Count++)] = slot;
  }
  // Directory order is unspecified, so the names are sorted and tests can compare the whole list.
  static std::vector<std::string> Archives() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(GetDataPath("")))
      if (e.path().extension() == ".cab") names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The names the archive holds, over every cabinet.
  static std::vector<std::string> Packed() {
    // A file packed twice shows up twice here, which lets a test count copies.
    std::vector<std::string> names;
    for (const std::string& cab : Archives())
      for (const TCabListed& f : GcabList(Data(cab))) names.push_back(f.Name);
    return names;
  }
  static bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }

  TOptionsGuard Options;
  TTempHome Home;
  TTempFolder Docs;
  TScriptedUi Ui;
  TLayers Layers;
  std::optional<CKweltDoc> Doc;
};

// Packed() lists the cabinets with gcab, and the integrity checks run cabextract, so tests that
// open an archive ask for both.
void SkipWithoutTools() {
  if (!HasTool("cabextract") || !HasTool("gcab"))
    GTEST_SKIP() << "cabextract or gcab is not installed (scripts/lib/setup.sh installs both)";
}

TEST_F(ErrorLogArchive, TheListHoldsTheOwnFilesThatExistAndEachPathOnce) {
  WriteOwnFiles();
  Doc->Stone.ContourPath = Docs.File("stone.dxf");
  ASSERT_TRUE(WriteText(Doc->Stone.ContourPath, "0\r\nEOF\r\n"));
  std::vector<std::string> list;
  // The result counts the filled slots, not the length of the list: configuration, materials, log
  // and the stone contour make 4. The contour is among them although documents are off.
  EXPECT_EQ(CollectErrorLogFiles(false, list), 4);
  ASSERT_EQ(list.size(), static_cast<size_t>(ELOG_N_FILES));
  EXPECT_EQ(list[0], Data("cfg122a1.kwv"));
  EXPECT_EQ(list[1], "");  // no state file yet
  EXPECT_EQ(list[2], Data("mtf122a1.kwv"));
  EXPECT_EQ(list[9], Data("wlog122a1.kwv"));
  EXPECT_EQ(list[10], Doc->Stone.ContourPath);
  // Every file has a fixed slot, so a missing one leaves an empty string and the others do not
  // move up.
  for (int i = 11; i < ELOG_N_FILES; ++i) EXPECT_EQ(list[static_cast<size_t>(i)], "") << i;

  // A path that already stands in slot 0 is not stored again in slot 20, and index 72 takes
  // nothing, so the counts below stay 1 and 0.
  AddErrorLogFile(list, 20, list[0]);
  AddErrorLogFile(list, 72, Docs.File("x"));
  AddErrorLogFile(list, 21, "");
  EXPECT_EQ(std::count(list.begin(), list.end(), list[0]), 1);
  EXPECT_EQ(std::count(list.begin(), list.end(), Docs.File("x")), 0);
}

TEST_F(ErrorLogArchive, TwoLayersOnOneSourceFilePackItOnceAndDocumentsOffPackNone) {
  SkipWithoutTools();
  WriteOwnFiles();
  const std::string layout = Docs.File("job.klt");
  const std::string picture = Docs.File("rose.bmp");
  const std::string mask = Docs.File("rose_mask.bmp");
  for (const std::string& p : {layout, picture, mask}) ASSERT_TRUE(WriteText(p, p));
  // A layout has a file of its own besides its layers' pictures, so its path fills slot 11.
  Layers.IsLayout = 1;
  Doc->SetPathName(layout);
  AddLayer(0, picture, mask);
  AddLayer(1, picture, "");
  // The third layer is a vector one on the same picture: sharing is judged by path, not by the
  // kind of layer.
  AddLayer(2, picture, "", false);

  std::vector<std::string> list;
  CollectErrorLogFiles(true, list);
  EXPECT_EQ(std::count(list.begin(), list.end(), picture), 1);
  EXPECT_EQ(list[11], layout);
  EXPECT_EQ(list[12], picture);
  EXPECT_EQ(list[13], mask);

  ASSERT_TRUE(SaveErrorLogs(true, 2));
  std::vector<std::string> packed = Packed();
  EXPECT_EQ(std::count(packed.begin(), packed.end(), "rose.bmp"), 1);
  EXPECT_TRUE(Has(packed, "job.klt"));
  EXPECT_TRUE(Has(packed, "rose_mask.bmp"));
  EXPECT_TRUE(Has(packed, "cfg122a1.kwv"));

  // This save replaces the first archive, so what is listed next comes from it alone: the three
  // files of WriteOwnFiles.
  ASSERT_TRUE(SaveErrorLogs(false, 2));
  packed = Packed();
  EXPECT_FALSE(Has(packed, "rose.bmp"));
  EXPECT_FALSE(Has(packed, "job.klt"));
  EXPECT_FALSE(Has(packed, "rose_mask.bmp"));
  EXPECT_EQ(packed.size(), 3u);
}

// Without a layout the document and its layer are the same file. Slot 11 therefore stays empty and
// the picture is listed once, in slot 12.
TEST_F(ErrorLogArchive, InEngravingASingleFileDocumentIsPackedThroughItsLayer) {
  SkipWithoutTools();
  WriteOwnFiles();
  const std::string picture = Docs.File("single.bmp");
  ASSERT_TRUE(WriteText(picture, "BM"));
  Doc->SetPathName(picture);
  AddLayer(0, picture, "");
  std::vector<std::string> list;
  CollectErrorLogFiles(true, list);
  EXPECT_EQ(list[11], "");
  EXPECT_EQ(list[12], picture);

  // In milling the document is the program itself and goes to slot 11. Layer 0 is still in the
  // table but is no longer listed, and nothing of the previous list survives the second call.
  XOptions.Mode = MD_MILL;
  const std::string program = Docs.File("part.tap");
  ASSERT_TRUE(WriteText(program, "G0 X0\r\n"));
  Doc->SetPathName(program);
  CollectErrorLogFiles(true, list);
  EXPECT_EQ(list[11], program);
  EXPECT_EQ(list[12], "");
}

TEST_F(ErrorLogArchive, OkReplacesTheOldArchivesAndNamesTheFolderOnTheStatusBar) {
  SkipWithoutTools();
  WriteOwnFiles();
  // Only elog000.cab is written anew, so number 7 must be deleted or it would pass for a part of
  // the new set. The text file shares the prefix but is no cabinet and stays.
  ASSERT_TRUE(WriteText(Data("elog007.cab"), "old"));
  ASSERT_TRUE(WriteText(Data("elog000.cab"), "old"));
  ASSERT_TRUE(WriteText(Data("elogbook.txt"), "kept"));
  ASSERT_TRUE(SaveErrorLogs(true, 2));
  EXPECT_EQ(Archives(), std::vector<std::string>{"elog000.cab"});
  EXPECT_TRUE(std::filesystem::exists(Data("elogbook.txt")));
  EXPECT_EQ(Ui.StatusText(), "Error log files saved in folder: \"" + GetDataPath("") + "\"");
  EXPECT_TRUE(Ui.Shown().empty());
  std::string output;
  EXPECT_EQ(RunTool("cabextract -t " + ShellQuoted(Data("elog000.cab")), output), 0) << output;
}

// A disk that takes no more data: the code, then the cabinet that was not written and why.
TEST_F(ErrorLogArchive, ACabinetTheDiskRefusesIsNamedWithTheReason) {
  WriteOwnFiles();
  Ui.Answer(IDOK);
  {
    // The full disk lasts only for this block, so the checks after it run on a normal one.
    const TFullDisk full;
    EXPECT_FALSE(SaveErrorLogs(true, 2));
  }
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  // The second number is the system error behind the reason: 27 is EFBIG on Linux, "File too
  // large".
  EXPECT_EQ(shown[0].Text, "Error creating CAB archive, code: 6 / 27\n\nThe file \"" +
                               Data("elog000.cab") + "\" cannot be written: File too large.");
  EXPECT_TRUE(Archives().empty());
}

// With no own files and an empty document there is nothing to pack. The old archive is removed all
// the same, and the message has no file line because no write failed.
TEST_F(ErrorLogArchive, NoneOfTheOwnFilesGivesCodeZeroAndRemovesTheOldArchives) {
  ASSERT_TRUE(WriteText(Data("elog000.cab"), "old"));
  Ui.Answer(IDOK);
  EXPECT_FALSE(SaveErrorLogs(true, 2));
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, "Error creating CAB archive, code: 0 / 0");
  EXPECT_EQ(shown[0].Caption, "Error");
  EXPECT_TRUE(Archives().empty());
}

// The size is checked before anything is deleted, so the old archive survives each refusal. 0 and
// 65 are the nearest values outside the range.
TEST_F(ErrorLogArchive, SizesOutsideOneToSixtyFourAreRefusedQuietly) {
  WriteOwnFiles();
  ASSERT_TRUE(WriteText(Data("elog000.cab"), "old"));
  for (int mb : {0, -1, 65}) {
    EXPECT_FALSE(SaveErrorLogs(true, mb)) << mb;
    EXPECT_EQ(Archives(), std::vector<std::string>{"elog000.cab"}) << mb;
  }
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_TRUE(Ui.StatusTexts().empty());
}

// Two files of 700 KB do not fit together into a volume of 1 MB, so the first cabinet is closed
// with the configuration alone. The missing picture comes up while the log waits for the second
// cabinet, which is never left on disk.
TEST_F(ErrorLogArchive, ASourceGoneMidwayReportsItsCodeAndKeepsTheCabinetsWritten) {
  SkipWithoutTools();
  ASSERT_TRUE(WriteBytes(Data(GetCfgFileName()), RandomBytes(700 * 1024, 1)));
  ASSERT_TRUE(WriteBytes(Cfg("wlog.kwv"), RandomBytes(700 * 1024, 2)));
  Layers.IsLayout = 1;
  // This file is never created; opening it fails with system error 2, no such file.
  AddLayer(0, Docs.File("moved_away.bmp"), "");
  Ui.Answer(IDOK);
  EXPECT_FALSE(SaveErrorLogs(true, 1));
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, "Error creating CAB archive, code: 1 / 2");
  EXPECT_EQ(shown[0].Caption, "Error");
  EXPECT_EQ(Archives(), std::vector<std::string>{"elog000.cab"});
  std::string output;
  EXPECT_EQ(RunTool("cabextract -t " + ShellQuoted(Data("elog000.cab")), output), 0) << output;
  EXPECT_EQ(Packed(), std::vector<std::string>{"cfg122a1.kwv"});
  // The log was not packed, but the failure must leave its source untouched.
  EXPECT_EQ(ReadBytes(Cfg("wlog.kwv")), RandomBytes(700 * 1024, 2));
}

// Blanks around the number and a plus sign are accepted. Trailing characters refuse the whole
// text, so "3x" is not read as 3 nor "2.5" as 2, and a number too long for an int is refused, not
// wrapped.
TEST(ErrorLogSettings, TheVolumeSizeIsAWholeNumberFromOneToSixtyFour) {
  struct TCase {
    const char* Text;
    std::optional<int> Mb;
  };
  const TCase cases[] = {{"2", 2},         {" 64 ", 64},       {"1", 1},    {"+5", 5},
                         {"65", std::nullopt}, {"0", std::nullopt}, {"-1", std::nullopt},
                         {"", std::nullopt},   {"  ", std::nullopt}, {"3x", std::nullopt},
                         {"abc", std::nullopt}, {"2.5", std::nullopt},
                         {"99999999999999999999", std::nullopt}};
  for (const TCase& c : cases) EXPECT_EQ(ParseErrorLogVolume(c.Text), c.Mb) << c.Text;
}

TEST(ErrorLogSettings, ResetGivesTwoMegabytesWithDocuments) {
  TOptions o;
  // Both values start away from the defaults, so the reset has to write each of them.
  o.ELogVolumeSzMb = 17;
  o.IsSaveCurDocInELog = 0;
  ResetErrorLogSettings(o);
  EXPECT_EQ(o.ELogVolumeSzMb, 2);
  EXPECT_EQ(o.IsSaveCurDocInELog, 1);
}

}  // namespace
