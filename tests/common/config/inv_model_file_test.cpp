/*
 * Checks how inverter models are read from numbered key lines into an options record, and how
 * extra files in the data folder are merged into it. The first fixture starts from an empty list
 * and feeds text straight to ReadInvModels through an in-memory stream; the second writes real
 * files into a temporary home and lets ReadAddCfgFiles find them. The tests compare the resulting
 * list, its count and the key names left in gCfgReadErr. That error record is global, so both
 * fixtures clear it before and after a test.
 */
#include "common/config/inv_model_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

#include "common/config/config_read_err.h"
#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "link/worker/work_thread.h"
#include "common/options/inverter_models.h"
#include "support/fake_main_frame.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "common/log/log_sink.h"

namespace {

// The four lines of one model, numbered n, with the data of built-in model b.
std::string Model(int n, const std::string& name, int b, const std::string& data = "") {
  const std::string k = std::to_string(n);
  return "InvModelName" + k + " = " + name + "\r\nInvModelManuf" + k + " = Maker\r\n" +
         "InvModelManualSet" + k + " = \r\nInvModelData" + k + " = " +
         (data.empty() ? BuiltInInvModel(b).Data : data) + "\r\n";
}

// SetUp is also called by hand inside tests that loop over several texts, because the framework
// runs it once per test and both O and gCfgReadErr carry over between reads.
class InvModelFile : public ::testing::Test {
 protected:
  void SetUp() override {
    gCfgReadErr.Clear();
    InitInvModels(O, false);
  }
  void TearDown() override { gCfgReadErr.Clear(); }

  // An ASSERT that fails here leaves this helper but not the calling test. The const_cast is
  // needed by the signature of fmemopen; mode "r" keeps the text from being written to.
  void ReadText(const std::string& text) {
    std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    ASSERT_NE(f, nullptr);
    int lines = 0;
    ReadInvModels(O, f, lines);
    std::fclose(f);
  }

  TOptions O;
};

}  // namespace

// Of the numbers 0 to 6, number 5 is absent, so reading ends there and C3 at 6 is not reached.
// Number 2 has an empty name, which does not end the reading, and number 3 repeats A1. That leaves
// A1, LongNam and B2 in slots 0 to 2, without gaps.
TEST_F(InvModelFile, ReadsModelsUntilTheFirstMissingName) {
  ReadText(Model(0, "A1", 0) + Model(1, "LongName9", 1) + Model(2, "", 2) + Model(3, "A1", 3) +
           Model(4, "B2", 4) + Model(6, "C3", 5));
  EXPECT_FALSE(gCfgReadErr.IsError) << gCfgReadErr.FirstWrongKey;
  EXPECT_TRUE(gCfgReadErr.FirstFixedKey.empty());
  ASSERT_EQ(O.NInvModel, 3);
  EXPECT_EQ(O.InvModels[0].Name, "A1");
  EXPECT_EQ(O.InvModels[0].Manuf, "Maker");
  EXPECT_EQ(O.InvModels[0].Data, BuiltInInvModel(0).Data);
  // Cut to 7 characters; an empty name is passed over; a name already listed is skipped.
  EXPECT_EQ(O.InvModels[1].Name, "LongNam");
  EXPECT_EQ(O.InvModels[2].Name, "B2");
  EXPECT_EQ(O.InvModels[2].Data, BuiltInInvModel(4).Data);
  EXPECT_FALSE(O.InvModels[3].IsUsed());
}

// The first text has FHZ and upper-case 0X prefixes and is stored in lower case. The second has no
// such word and keeps its capital D in 0xD000. Parsed words are numbered from further on than the
// text: the 17th value, 0X2001, is Word(20), and the 20th, FHZ, is Word(23).
TEST_F(InvModelFile, DataIsReadLowerCasedAndKeptAsWrittenWhenThatMeansTheSame) {
  const std::string upper = "1, 960,0,50,5,100,400,10,9000,0,1,100,1,300,1,0,  0X2001,0,0XD000,FHZ";
  const std::string digits = "1, 960,0,50,5,100,400,10,9000,0,1,100,1,300,1,0,  0x2001,0,0xD000";
  ReadText(Model(0, "Up", 0, upper) + Model(1, "Digits", 0, digits));
  ASSERT_EQ(O.NInvModel, 2) << gCfgReadErr.FirstWrongKey;
  std::string lower = upper;
  // The cast to unsigned char matters because tolower is undefined for negative char values other
  // than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(O.InvModels[0].Data, lower);
  EXPECT_EQ(O.InvModels[1].Data, digits);
  TInvModel m;
  ASSERT_TRUE(ParseInvModelData(O.InvModels[0], m));
  EXPECT_EQ(m.Word(20), 0x2001);
  EXPECT_EQ(m.Word(22), 0xD000);
  EXPECT_EQ(m.Word(23), INV_VAL_FHZ);
}

TEST_F(InvModelFile, AModelWithAMissingOrBadKeyIsAnErrorAndLeftOut) {
  struct Case {
    std::string text;
    const char* wrongKey;
  };
  const std::string good = Model(0, "A1", 0);
  const std::string second = Model(1, "B2", 1);
  // Model 1 lacks one key in each of the first three cases and has unreadable data in the fourth.
  // The fourth must stay last, since the checks after the loop look at the list it leaves behind.
  const Case cases[] = {
      {good + "InvModelName1 = B2\r\nInvModelManuf1 = M\r\nInvModelManualSet1 = \r\n",
       "InvModelData1"},
      {good + "InvModelName1 = B2\r\nInvModelData1 = " + BuiltInInvModel(1).Data +
           "\r\nInvModelManualSet1 = \r\n",
       "InvModelManuf1"},
      {good + "InvModelName1 = B2\r\nInvModelData1 = " + BuiltInInvModel(1).Data +
           "\r\nInvModelManuf1 = M\r\n",
       "InvModelManualSet1"},
      {good + Model(1, "B2", 1, "1, 2, bogus") + Model(2, "C3", 2), "InvModelData1"},
  };
  for (const Case& c : cases) {
    SetUp();
    ReadText(c.text);
    EXPECT_TRUE(gCfgReadErr.IsError) << c.wrongKey;
    EXPECT_EQ(gCfgReadErr.FirstWrongKey, c.wrongKey);
    EXPECT_EQ(O.InvModels[0].Name, "A1");
    EXPECT_NE(O.InvModels[1].Name, "B2");
  }
  // The models after a bad one are still read.
  EXPECT_EQ(O.InvModels[1].Name, "C3");
  EXPECT_EQ(O.NInvModel, 2);
}

// NRead staying 0 shows that a full list stops the reading before a key is counted, rather than
// after a model has been read and dropped.
TEST_F(InvModelFile, AFullListTakesNothing) {
  for (int i = 0; i < MAX_INV_MODELS; ++i) {
    O.InvModels[static_cast<size_t>(i)].Name = "M" + std::to_string(i);
  }
  O.NInvModel = MAX_INV_MODELS;
  ReadText(Model(0, "New", 0));
  EXPECT_EQ(O.NInvModel, MAX_INV_MODELS);
  EXPECT_EQ(O.InvModels[49].Name, "M49");
  EXPECT_EQ(gCfgReadErr.NRead, 0);
}

TEST_F(InvModelFile, MalformedAndTruncatedTextNeverCrashes) {
  const std::string good = Model(0, "A1", 0) + Model(1, "B2", 1);
  // Steps of 7 bytes put the cuts inside key names, values and line ends alike. A cut text may
  // still hold complete models, so the check is an upper bound of 2.
  for (size_t cut = 0; cut < good.size(); cut += 7) {
    SetUp();
    ReadText(good.substr(0, cut));
    EXPECT_LE(O.NInvModel, 2);
  }
  SetUp();
  // The length 23 is given because the text contains a NUL, at which a plain C string would end.
  // The good models stand behind a section line, so none of them is taken.
  ReadText(std::string("InvModelName0 = \x01\xFF\x00zz\r\n", 23) + "[section]\r\n" + good);
  EXPECT_EQ(O.NInvModel, 0);
}

namespace {

class AddCfgFiles : public ::testing::Test {
 protected:
  void SetUp() override { gCfgReadErr.Clear(); }
  void TearDown() override { gCfgReadErr.Clear(); }

  void Add(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // ReadAddCfgFiles looks for it. Binary mode keeps line ends and NUL bytes as given.
    std::ofstream(GetDataPath(name), std::ios::binary) << text;
  }

  TTempHome Home;
};

}  // namespace

// Both names are already in the built-in list. Comparing the whole record also shows that the
// current model is not moved when nothing is added.
TEST_F(AddCfgFiles, KnownModelsAreNotAddedAgain) {
  TOptions o;  // the seven built-in models
  Add("add1.kwv", Model(0, "E500", 0) + Model(1, "PI130", 1));
  const TOptions before = o;
  ReadAddCfgFiles(o);
  EXPECT_TRUE(o == before);
}

// Three names are new: New1, New2 and New3; M5 and the second New1 are skipped as already known.
// With 49 models in use, 49 + 3 exceeds the 50 slots by two, so the new block starts at 50 - 3 =
// 47 and overwrites M47 and M48. The last model added becomes the current one, and InvModel holds
// its parsed data.
TEST_F(AddCfgFiles, NewModelsGoToTheEndAndReplaceTheLastWhenTheListIsFull) {
  TOptions o;
  for (int i = 0; i < 49; ++i) {
    TInvModelEntry& e = o.InvModels[static_cast<size_t>(i)];
    e = BuiltInInvModel(i % 7);
    e.Name = "M" + std::to_string(i);
  }
  o.NInvModel = 49;
  o.CurInvModel = 3;
  Add("add_a.kwv", Model(0, "New1", 0) + Model(1, "M5", 1) + Model(2, "New2", 2));
  Add("add_b.kwv", Model(0, "New3", 3) + Model(1, "New1", 4));
  // These three names must not match: a capital A, another extension, and a further extension
  // after .kwv.
  Add("Add_c.kwv", Model(0, "Other", 5));
  Add("add_d.txt", Model(0, "Other", 5));
  Add("addx.kwv.bak", Model(0, "Other", 5));
  ReadAddCfgFiles(o);
  EXPECT_EQ(o.NInvModel, 50);
  EXPECT_EQ(o.InvModels[46].Name, "M46");
  EXPECT_EQ(o.InvModels[47].Name, "New1");
  EXPECT_EQ(o.InvModels[48].Name, "New2");
  EXPECT_EQ(o.InvModels[49].Name, "New3");
  EXPECT_EQ(o.InvModels[49].Data, BuiltInInvModel(3).Data);
  EXPECT_EQ(o.CurInvModel, 49);
  TInvModel expected;
  ASSERT_TRUE(ParseInvModelData(o.InvModels[49], expected));
  EXPECT_EQ(o.InvModel, expected);
}

TEST_F(AddCfgFiles, ModelsAreAppendedAfterTheLastInUse) {
  TOptions o;
  Add("add.kwv", Model(0, "Extra", 2));
  ReadAddCfgFiles(o);
  EXPECT_EQ(o.NInvModel, 8);
  EXPECT_EQ(o.InvModels[7].Name, "Extra");
  EXPECT_EQ(o.CurInvModel, 7);
}

// The second model of add1 lacks three keys, and the one reported is InvModelData1. The error
// stays recorded while later files are read, and they still add their models: 7 built-in ones plus
// Good and Tail make 9. Tail follows a single line of 3 MB, which must not hide the keys after it.
TEST_F(AddCfgFiles, ABrokenAddFileIsReportedAndKeepsItsGoodModels) {
  TOptions o;
  Add("add1.kwv", Model(0, "Good", 2) + "InvModelName1 = Bad\r\n");
  Add("add2.kwv", std::string("\0\xFF\xFE garbage", 12));
  Add("add3.kwv", std::string(3 << 20, 'x') + "\r\n" + Model(0, "Tail", 1));
  ReadAddCfgFiles(o);
  EXPECT_EQ(o.NInvModel, 9);
  EXPECT_EQ(o.InvModels[7].Name, "Good");
  EXPECT_EQ(o.InvModels[8].Name, "Tail");
  EXPECT_EQ(gCfgReadErr.FirstWrongKey, "InvModelData1");
}

TEST_F(AddCfgFiles, TheMergeIsLogged) {
  TFakeMainFrame frame;
  TOptionsGuard options;
  XOptions.IsLogFile = 1;
  const std::string logPath = Home.Path + "/wlog.kwv";
  ASSERT_TRUE(gWorkThread.OpenLogFile(logPath, false));
  // The sink is set after the log file is open and cleared before it is closed. Flushing comes
  // before closing and reading back, so that the text is in the file when it is searched.
  gLogSink = LogSinkProc;
  TOptions o;
  Add("add7.kwv", Model(0, "Extra", 2) + Model(1, "Long_Name", 3));
  ReadAddCfgFiles(o);
  gLogSink = nullptr;
  gWorkThread.FlushLog();
  gWorkThread.CloseLog();
  // This is the free function that takes a path, not the member of the same name in InvModelFile.
  const std::string log = ReadText(logPath);
  // NInvModel=2 is the number of models read from the file, not the 9 that the merged list then
  // holds.
  EXPECT_NE(log.find("ReadAddCfgFiles(), file='" + GetDataPath("add7.kwv") + "', NInvModel=2\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("ReadInvModels(), InvModelName1 cut to 7 bytes\n"), std::string::npos);
  EXPECT_NE(log.find("ReadAddCfgFiles(), added 2 records\n"), std::string::npos);
}
