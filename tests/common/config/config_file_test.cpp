/*
 * Writes option records with WriteCfgFile, reads them back with ReadCfgFile and checks the text,
 * the record and the message boxes. The two are linked through the global gCfgReadErr: a read
 * fills it, Report builds its message from it, and whether a later write makes a backup depends on
 * how the read went. The order of reads and writes inside a test therefore matters. Answers for
 * expected boxes are queued on Ui before the call that shows them.
 */
#include "common/config/config_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/cfg_test_folder.h"
#include "common/config/config_reader.h"
#include "common/config/config_sections.h"
#include "common/options/inverter_models.h"
#include "common/ports/machine_id.h"
#include "common/setup/setup_state.h"
#include "support/fake_main_frame.h"
#include "support/full_disk.h"
#include "support/varied_options.h"

namespace {

using ConfigFile = TCfgTest;

// Collects the header and section titles in file order, so one comparison checks which sections
// were written and in what sequence.
std::vector<std::string> CommentLines(const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find("\r\n", pos);
    // On a last line without a line end the length is huge, and substr cuts it to the rest of the
    // text.
    const std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line[0] == ';') out.push_back(line);
    if (end == std::string::npos) break;
    pos = end + 2;
  }
  return out;
}

}  // namespace

TEST_F(ConfigFile, DefaultsWriteTheFifteenSectionsWithCrLfAndReadBackEqual) {
  const TOptions defaults;
  const std::string text = TextOf(defaults);
  EXPECT_EQ(text.rfind("; Vorblen configuration file\r\n", 0), 0u);
  // Checks both directions: no line feed without a carriage return before it, and no carriage
  // return without a line feed after it.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
    } else if (text[i] == '\r') {
      ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << i;
    }
  }
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  std::vector<std::string> expected = {"; Vorblen configuration file"};
  for (const char* name : {"Common", "MachineDrives", "MachineParam", "Impact", "Laser", "Mill",
                           "SurfScan3D", "MillScan", "DxfImport", "DataAcquisition", "ZCtl",
                           "VorblenParam", "Warning", "SecOptLoadSave", "MagnetTest"}) {
    expected.push_back(std::string("; ") + name);
  }
  EXPECT_EQ(CommentLines(text), expected);
  EXPECT_NE(text.find("\r\nVersion = 12.2A\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nStepX = 0.10000\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nHStep = 0x3233\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nOptSecLoad = 0x00003FFF\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nMDrive = 0x0F, 0x19,   0x0F, 0x19,   0x0F, 0x19\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("\r\n\r\nInvModelName0 = E500\r\n"), std::string::npos);

  // Starts from a record with other values, so a key the reader fails to set would leave a
  // difference behind.
  TOptions back = VariedOptions();
  ASSERT_TRUE(ReadCfgFile(PathOf("text.kwv"), back));
  EXPECT_FALSE(gCfgReadErr.IsError) << gCfgReadErr.FirstWrongKey;
  // A read can succeed and still have replaced a value, which only FirstFixedKey reveals; a full
  // round trip must not need that.
  EXPECT_TRUE(gCfgReadErr.FirstFixedKey.empty()) << gCfgReadErr.FirstFixedKey;
  EXPECT_TRUE(back == defaults);
}

TEST_F(ConfigFile, AChangedRecordReadsBackEqual) {
  // The varied record is expected to keep this port id, which requires it to be a valid one.
  ASSERT_TRUE(IsMxId(0x02030201));
  TFakeMainFrame frame;
  frame.ShowInfoFlag = true;
  const TOptions varied = VariedOptions();
  const std::string path = PathOf("cfg.kwv");
  ASSERT_TRUE(WriteCfgFile(path, varied, CFG_ALL_SECTIONS));
  TOptions back;
  ASSERT_TRUE(ReadCfgFile(path, back)) << gCfgReadErr.FirstWrongKey;
  EXPECT_TRUE(gCfgReadErr.FirstFixedKey.empty()) << gCfgReadErr.FirstFixedKey;
  // The list reads back without its gap, and the model in use moves with its entry.
  TOptions expected = varied;
  expected.InvModels = {};
  // Moves the used entries up over the gap in their old order, as the reader is expected to do.
  size_t used = 0;
  for (const TInvModelEntry& e : varied.InvModels) {
    if (e.IsUsed()) expected.InvModels[used++] = e;
  }
  expected.CurInvModel = 2;
  ASSERT_EQ(expected.InvModels[2].Name, "YL620");
  // InvModel holds the parsed data of the entry in use, so it has to be worked out again for the
  // expected record.
  ASSERT_TRUE(ParseInvModelData(expected.InvModels[static_cast<size_t>(expected.CurInvModel)],
                                expected.InvModel));
  // The fields are compared one by one first so that a failure names the culprit; the comparison
  // of the whole record at the end covers the remaining ones.
  for (size_t i = 0; i < expected.InvModels.size(); ++i) {
    EXPECT_TRUE(back.InvModels[i] == expected.InvModels[i]) << i << " " << back.InvModels[i].Name;
  }
  EXPECT_EQ(back.StepX, 1601);
  EXPECT_EQ(back.StepY, 4003);
  EXPECT_EQ(back.CurInvModel, 2);
  EXPECT_EQ(back.NInvModel, 7);
  EXPECT_EQ(back.MxPort, 0x02030201);
  EXPECT_EQ(back.ZCtl, expected.ZCtl);
  EXPECT_EQ(back.MDrive, expected.MDrive);
  EXPECT_EQ(back.IsShowInfo, expected.IsShowInfo);
  EXPECT_EQ(back.Fopt, expected.Fopt);
  EXPECT_EQ(back.FoptRefLow, 3333);
  EXPECT_EQ(back.StrGNoiseExtMask, expected.StrGNoiseExtMask);
  EXPECT_TRUE(back == expected);
}

TEST_F(ConfigFile, ACommaDecimalLocaleChangesNothing) {
  // Copied into a string because later setlocale calls may overwrite the text the returned pointer
  // leads to.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  const char* found = nullptr;
  for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8",
                           "fr_FR.UTF-8", "fr_FR.utf8", "es_ES.UTF-8", "it_IT.UTF-8"}) {
    // A successful setlocale already switches the locale, so leaving the loop here keeps the comma
    // locale active for the write and the read.
    if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
      found = name;
      break;
    }
  }
  if (!found) {
    // The search may have switched to a locale that turned out to use a point, so the old one is
    // restored before skipping too.
    std::setlocale(LC_ALL, saved.c_str());
    GTEST_SKIP() << "no comma-decimal locale is installed";
  }
  const TOptions varied = VariedOptions();
  const std::string path = PathOf("comma.kwv");
  // The outcome is only stored while the foreign locale is active: a failing ASSERT would leave
  // the test at once and pass that locale on to the tests after it.
  const bool written = WriteCfgFile(path, varied, CFG_ALL_SECTIONS);
  TOptions back;
  const bool read = ReadCfgFile(path, back);
  std::setlocale(LC_ALL, saved.c_str());

  ASSERT_TRUE(written);
  ASSERT_TRUE(read) << found << ": " << gCfgReadErr.FirstWrongKey;
  const std::string text = ReadText(path);
  // The file must hold a decimal point whatever the locale says, or it could not be read under
  // another one.
  EXPECT_NE(text.find("\r\nCylDiam = 87.5000\r\n"), std::string::npos) << found;
  EXPECT_NE(text.find("r700.0, t500.0, r333.3"), std::string::npos) << found;
  EXPECT_DOUBLE_EQ(back.CylDiam, 87.5);
  EXPECT_DOUBLE_EQ(back.ScanOpt.SurfImgWMm, 123.456);
  EXPECT_EQ(back.StepX, 1601);
  EXPECT_EQ(back.Fopt, varied.Fopt);
}

TEST_F(ConfigFile, OnlyTheChosenSectionsAreWritten) {
  const std::string path = PathOf("part.kwv");
  ASSERT_TRUE(WriteCfgFile(path, TOptions(), CFG_LASER | CFG_MAGNET_TEST));
  const std::string text = ReadText(path);
  EXPECT_EQ(CommentLines(text),
            (std::vector<std::string>{"; Vorblen configuration file", "; Laser", "; MagnetTest"}));
  // StepX belongs to a section outside the mask, so it must be absent altogether, not written with
  // its default.
  EXPECT_EQ(text.find("StepX"), std::string::npos);
  EXPECT_NE(text.find("\r\n\r\n; Laser\r\nLaserType = 1\r\n"), std::string::npos);
}

TEST_F(ConfigFile, AFailedWriteShows857WithTheNameAndReasonAndLeavesTheOldFile) {
  // One answer for each of the three writes that fail below.
  Ui.Answer(IDOK);
  Ui.Answer(IDOK);
  Ui.Answer(IDOK);
  const std::string missing = PathOf("no/such/folder/cfg.kwv");
  EXPECT_FALSE(WriteCfgFile(missing, TOptions(), CFG_ALL_SECTIONS));

  // The disk takes no more data.
  const std::string path = PathOf("full.kwv");
  WriteText(path, "old contents\r\n");
  {
    // Limited to this block, so the checks and writes after it work on a normal disk again.
    const TFullDisk full;
    EXPECT_FALSE(WriteCfgFile(path, TOptions(), CFG_ALL_SECTIONS));
  }
  EXPECT_EQ(ReadText(path), "old contents\r\n");
  // The unfinished new text must be gone as well, not just kept out of the old file.
  EXPECT_TRUE(TempFilesBeside(path).empty());

  // A pipe in the file's place is never replaced.
  const std::string pipe = PathOf("pipe.kwv");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  // An ordinary open for writing would wait for a reader that never comes, so the refusal has to
  // come before that.
  EXPECT_FALSE(WriteCfgFile(pipe, TOptions(), CFG_ALL_SECTIONS));
  struct stat st {};
  // Looks at the entry itself without following a link, so a replacement of the pipe would be
  // noticed.
  ASSERT_EQ(::lstat(pipe.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  const std::string lead = "Error writing config file. Vorblen folder should not be read only.\n\n";
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].Text,
            lead + "The file \"" + missing + "\" cannot be written: No such file or directory.");
  EXPECT_EQ(shown[1].Text, lead + "The file \"" + path + "\" cannot be written: File too large.");
  EXPECT_EQ(shown[2].Text, lead + "The file \"" + pipe + "\" cannot be written: Invalid argument.");
  for (const auto& box : shown) EXPECT_EQ(box.Caption, "Error");
}

// A link in the configuration's place stays a link: the file it leads to gets the options.
TEST_F(ConfigFile, ALinkInTheFilesPlaceIsKeptAndWrittenThrough) {
  const std::string target = PathOf("elsewhere.kwv");
  const std::string link = PathOf("cfg.kwv");
  WriteText(target, "old\r\n");
  std::filesystem::create_symlink(target, link);
  ASSERT_TRUE(WriteCfgFile(link, TOptions(), CFG_COMMON));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_NE(ReadText(target).find("; Vorblen configuration file"), std::string::npos);
  // Searched beside the file the link leads to, since that is the one being rewritten.
  EXPECT_TRUE(TempFilesBeside(target).empty());
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(ConfigFile, ANewFileIsWrittenWhereNoneWasAndKeepsNoTemporary) {
  const std::string path = PathOf("fresh.kwv");
  ASSERT_TRUE(WriteCfgFile(path, TOptions(), CFG_COMMON));
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(TempFilesBeside(path).empty());
  // With no earlier file there is nothing to back up.
  EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
}

TEST_F(ConfigFile, AFileThatDidNotReadCleanlyIsBackedUpOnceBeforeItIsRewritten) {
  const std::string path = PathOf("cfg.kwv");
  // TextOf leaves a complete cfg.kwv behind; the next line overwrites it with the same text less
  // one key. Such a file still reads successfully, but not cleanly.
  const std::string original = WithoutKey(TextOf(TOptions(), "cfg.kwv"), "CanvasColor");
  WriteText(path, original);

  TOptions o;
  ASSERT_TRUE(ReadCfgFile(path, o));
  EXPECT_EQ(gCfgReadErr.FirstFixedKey, "CanvasColor");
  o.VyWork = 321;
  ASSERT_TRUE(WriteCfgFile(path, o, CFG_ALL_SECTIONS));
  // The backup holds the file exactly as it was read, still without the key the reader filled in.
  EXPECT_EQ(ReadText(path + ".bak"), original);
  EXPECT_NE(ReadText(path).find("\r\nVyWork = 321\r\n"), std::string::npos);

  // A second write keeps the first backup: it holds the file as it was before the program
  // touched it.
  o.VyWork = 322;
  ASSERT_TRUE(WriteCfgFile(path, o, CFG_ALL_SECTIONS));
  EXPECT_EQ(ReadText(path + ".bak"), original);

  // A clean read is written back without a new backup.
  ASSERT_TRUE(ReadCfgFile(path, o));
  ASSERT_TRUE(WriteCfgFile(path, o, CFG_ALL_SECTIONS));
  EXPECT_EQ(ReadText(path + ".bak"), original);

  // The next read that is not clean replaces the old backup.
  const std::string broken = WithKey(ReadText(path), "VyWork", "0");
  WriteText(path, broken);
  EXPECT_FALSE(ReadCfgFile(path, o));
  // Writing is still allowed after a failed read; the backup keeps the user's text.
  ASSERT_TRUE(WriteCfgFile(path, o, CFG_ALL_SECTIONS));
  EXPECT_EQ(ReadText(path + ".bak"), broken);
}

TEST_F(ConfigFile, AFileThatWasNeverReadIsRewrittenWithoutBackup) {
  const std::string path = PathOf("other.kwv");
  WriteText(path, "whatever\r\n");
  // SetUp cleared the read state and nothing was read since, so the writer has no unclean read to
  // act on.
  ASSERT_TRUE(WriteCfgFile(path, TOptions(), CFG_ALL_SECTIONS));
  EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
}

TEST_F(ConfigFile, MissingFileGivesDefaultsWithDerivedValuesAndNoMessage) {
  // Filled with other values beforehand, so each field the reader leaves alone would break the
  // comparison with the defaults.
  TOptions o = VariedOptions();
  EXPECT_FALSE(ReadCfgFile(PathOf("absent.kwv"), o));
  EXPECT_FALSE(gCfgReadErr.IsOpened);
  TOptions expected;
  // False leaves the list without the built-in models, unlike the start-up read tested further
  // down.
  InitInvModels(expected, false);
  EXPECT_TRUE(o == expected);
  // A file that could not be opened is no error to tell the user about, so Report stays silent and
  // no answer is queued.
  gCfgReadErr.Report(PathOf("absent.kwv"));
  EXPECT_TRUE(Ui.Shown().empty());

  // A folder is no configuration file either.
  EXPECT_FALSE(ReadCfgFile(Folder.Path, o));
  EXPECT_FALSE(gCfgReadErr.IsOpened);
}

// The first start: no configuration file yet. What the program then runs with, sends to the
// controller and writes at exit holds the built-in inverter models with E500 in use.
TEST_F(ConfigFile, AFirstStartWithoutAFileKeepsTheBoardDefaultsAndTheBuiltInModels) {
  // Holds other values before the call, so the defaults must replace all of them, the inverter
  // list included.
  TOptions o = VariedOptions();
  EXPECT_FALSE(ReadCfgFileAtStartup(PathOf("absent.kwv"), o));
  EXPECT_FALSE(gCfgReadErr.IsOpened);
  TOptions expected;
  expected.SetDefaults(0, 0);
  EXPECT_TRUE(o == expected);
  ASSERT_EQ(o.NInvModel, N_BUILTIN_INV_MODELS);
  for (int i = 0; i < N_BUILTIN_INV_MODELS; ++i)
    EXPECT_EQ(o.InvModels[static_cast<size_t>(i)], BuiltInInvModel(i)) << i;
  EXPECT_EQ(o.CurInvModel, 0);
  EXPECT_EQ(o.InvModels[0].Name, "E500");
  TInvModel e500;
  ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(0), e500));
  EXPECT_EQ(o.InvModel, e500);

  // The setup block for the controller carries E500 at byte 444.
  TSetupState setup;
  LoadSetupFromOptions(setup, o);
  const TSetupBytes block = SerializeSetupState(setup);
  uint8_t model[116] = {};
  SerializeInvModel(e500, model);
  // The serialized model takes 116 bytes, so it is compared with bytes 444 to 559 of the block.
  EXPECT_TRUE(std::equal(model, model + sizeof model, block.begin() + 444));

  // And the file written at exit lists the seven models and the one in use.
  const std::string text = TextOf(o, "written.kwv");
  for (int i = 0; i < N_BUILTIN_INV_MODELS; ++i) {
    const std::string line = "InvModelName" + std::to_string(i) + " = " +
                             BuiltInInvModel(i).Name + "\r\n";
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  // The seven models are numbered 0 to 6, so a name with number 7 would be one too many.
  EXPECT_EQ(text.find("InvModelName7 = "), std::string::npos);
  EXPECT_NE(text.find("\r\nCurInvModel = 0\r\n"), std::string::npos);
  TOptions back;
  ASSERT_TRUE(ReadCfgFileAtStartup(PathOf("written.kwv"), back));
  EXPECT_EQ(back.NInvModel, N_BUILTIN_INV_MODELS);
  EXPECT_EQ(back.InvModel, e500);
}

// A file that opens keeps what it says, also when it names no inverter model or has a bad key:
// only a file that could not be opened takes the defaults.
TEST_F(ConfigFile, AFileThatOpensIsReadAsItIsAtStartup) {
  TOptions without = TOptions();
  InitInvModels(without, false);
  const std::string text = TextOf(without, "none.kwv");
  // One text is clean and the other has a refused value. The result of the read is not checked,
  // because the two differ in it; what counts is that neither gets the built-in models.
  for (const std::string& t : {text, WithKey(text, "VyWork", "0")}) {
    WriteText(PathOf("none.kwv"), t);
    TOptions o;
    ReadCfgFileAtStartup(PathOf("none.kwv"), o);
    EXPECT_TRUE(gCfgReadErr.IsOpened);
    EXPECT_EQ(o.NInvModel, 0);
  }
}

TEST_F(ConfigFile, DamagedFilesGiveTheWrongParameterMessage) {
  const std::string good = TextOf(TOptions(), "good.kwv");
  struct Case {
    const char* name;
    std::string text;
    const char* wrongKey;
  };
  std::string binary;
  // A fixed start gives the same bytes on every run. The sum wraps at 32 bits, and the byte comes
  // from bits 16 to 23 because the lowest bits of such a generator repeat quickly.
  uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 214013u + 2531011u;
    binary += static_cast<char>((state >> 16) & 0xFF);
  }
  // "VyWork = " has nine characters, so a cut ten characters from its start keeps just the first
  // digit of 200. The empty and the binary file both stop at MxPort.
  const std::vector<Case> cases = {
      // Cut inside the MachineDrives section: the line "VyWork = 2" of "VyWork = 200" is
      // still a valid value, but the keys after the cut are missing.
      {"truncated.kwv", good.substr(0, good.find("VyWork = ") + 10), "AccV0_X"},
      {"empty.kwv", "", "MxPort"},
      {"binary.kwv", binary, "MxPort"},
  };
  for (const Case& c : cases) {
    const std::string path = PathOf(c.name);
    WriteText(path, c.text);
    TOptions o;
    EXPECT_FALSE(ReadCfgFile(path, o)) << c.name;
    EXPECT_TRUE(gCfgReadErr.IsOpened) << c.name;
    EXPECT_EQ(gCfgReadErr.FirstWrongKey, c.wrongKey) << c.name;
    // Queued before Report, which shows one box for each damaged file.
    Ui.Answer(IDOK);
    gCfgReadErr.Report(path);
  }
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), cases.size());
  EXPECT_EQ(shown[0].Text, "Error reading config file \"" + PathOf("truncated.kwv") +
                               "\".\nWrong parameter: \"AccV0_X\".");
  EXPECT_EQ(shown[0].Caption, "Error");
}

TEST_F(ConfigFile, AHundredMegabyteLineIsReadAndReported) {
  const std::string path = PathOf("huge.kwv");
  {
    // The stream lives in its own block, so it is flushed and closed before the file is read.
    std::ofstream out(path, std::ios::binary);
    const std::string block(1 << 20, 'x');
    // One hundred blocks of 1 MiB without a line end form a single line. The MxPort text stands at
    // its far end, after the filler, and so does not count as that key.
    for (int i = 0; i < 100; ++i) out << block;
    out << " MxPort = 5\r\nMode = 1\r\n";
  }
  TOptions o;
  EXPECT_FALSE(ReadCfgFile(path, o));
  EXPECT_TRUE(gCfgReadErr.IsOpened);
  EXPECT_EQ(gCfgReadErr.FirstWrongKey, "MxPort");
  // The key on the line after the huge one is still read.
  EXPECT_EQ(o.Mode, 1);
  Ui.Answer(IDOK);
  gCfgReadErr.Report(path);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_NE(Ui.Shown()[0].Text.find("Wrong parameter: \"MxPort\""), std::string::npos);
}

TEST_F(ConfigFile, TextBeyondTheSizeLimitIsNotRead) {
  // Valid keys at the start are read; a key past the limit is not, even when its line starts
  // within it.
  std::string text = "Mode = 1\r\n";
  const std::string filler = "; " + std::string(1000, 'c') + "\r\n";
  // The last line starts 8 bytes before the limit, which therefore falls right after "VorblenL"
  // and leaves the rest of the key and its value outside.
  const size_t lastLineStart = CFG_TEXT_MAX - 8;
  while (text.size() + 2 * filler.size() < lastLineStart) text += filler;
  // Fills up to the exact start; the 4 covers the leading "; " and the line end. The loop above
  // stops with more than one filler line, 1004 bytes, still to go, so the count cannot drop below
  // zero.
  text += "; " + std::string(lastLineStart - text.size() - 4, 'c') + "\r\n";
  ASSERT_EQ(text.size(), lastLineStart);
  text += "VorblenLang = 2\r\n";
  const std::string path = PathOf("big.kwv");
  WriteText(path, text);
  TOptions o;
  // Limits the read to the one section this text has keys for.
  unsigned mask = CFG_COMMON;
  EXPECT_TRUE(ReadCfgFile(path, o, &mask));
  EXPECT_EQ(o.Mode, 1);
  // Still the default, not the 2 that stands past the limit.
  EXPECT_EQ(o.VorblenLang, 0);
  // The read succeeds all the same; the first key it had to fill in is merely noted.
  EXPECT_EQ(gCfgReadErr.FirstFixedKey, "MxPort");
}
