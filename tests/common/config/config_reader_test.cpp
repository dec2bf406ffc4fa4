/*
 * Exercises the configuration reader end to end: a text made from default options has single keys
 * changed, dropped or added, is written to a scratch file and read back with ReadCfgFile(). The
 * tests then check the option record, the returned section mask and the first wrong and fixed keys
 * in gCfgReadErr. That record describes the latest read, so it has to be checked before the next
 * one. Some tests also set XOptions, a fake main frame or the log before reading, because a read
 * passes results on to them.
 */
#include "common/config/config_reader.h"

#include <gtest/gtest.h>

#include "common/cfg_test_folder.h"
#include "common/config/config_file_names.h"
#include "common/config/config_sections.h"
#include "common/log/kept_log_lines.h"
#include "common/log/log_sink.h"
#include "common/ports/machine_id.h"
#include "link/worker/work_thread.h"
#include "common/options/inverter_models.h"
#include "support/fake_main_frame.h"
#include "support/log_sink_recorder.h"

namespace {

class ConfigReader : public TCfgTest {
 protected:
  void SetUp() override {
    TCfgTest::SetUp();
    // The base text comes from the default record, so whatever a read reports is due to the key a
    // test changed in it.
    Good = TextOf(TOptions(), "good.kwv");
  }

  // Reads the text as a configuration file, with or without a section mask.
  bool Read(const std::string& text, TOptions& o, unsigned* mask = nullptr) {
    // Each call uses the same file name, which is why tests that call Report() can build the path
    // again with PathOf("read.kwv").
    const std::string path = PathOf("read.kwv");
    WriteText(path, text);
    return ReadCfgFile(path, o, mask);
  }

  // The first wrong key of a full read of the text with one key changed ("" when clean).
  std::string WrongKeyWith(const std::string& key, const std::string& value, TOptions& o) {
    Read(WithKey(Good, key, value), o);
    return gCfgReadErr.FirstWrongKey;
  }

  std::string Good;
};

}  // namespace

TEST_F(ConfigReader, AMissingStrictKeyIsAnErrorWithoutAMaskAndFixedWithOne) {
  // StepX is changed as well, to show that reading goes on past the missing key. Lengths are given
  // in millimetres and held in units of 1/16000 mm, so 0.20000 becomes 0.2 × 16000 = 3200.
  const std::string text = WithKey(WithoutKey(Good, "VyWork"), "StepX", "0.20000");
  TOptions o;
  EXPECT_FALSE(Read(text, o));
  EXPECT_EQ(gCfgReadErr.FirstWrongKey, "VyWork");
  // Every valid key keeps its value all the same.
  EXPECT_EQ(o.StepX, 3200);
  EXPECT_EQ(o.VyWork, 200);
  Ui.Answer(IDOK);
  gCfgReadErr.Report(PathOf("read.kwv"));

  unsigned mask = CFG_ALL_SECTIONS;
  // With a mask the missing key is tolerated and the read succeeds. The mask stays full because
  // one absent key does not make its section count as absent.
  EXPECT_TRUE(Read(text, o, &mask));
  EXPECT_EQ(mask, unsigned{CFG_ALL_SECTIONS});
  EXPECT_EQ(o.StepX, 3200);
  EXPECT_EQ(o.VyWork, 200);
  // The wrong key of the first read is gone, so a read starts with a cleared error record.
  EXPECT_TRUE(gCfgReadErr.FirstWrongKey.empty());
  EXPECT_EQ(gCfgReadErr.FirstFixedKey, "VyWork");
  Ui.Answer(IDOK);
  gCfgReadErr.Report(PathOf("read.kwv"));

  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Text, "Error reading config file \"" + PathOf("read.kwv") +
                               "\".\nWrong parameter: \"VyWork\".");
  EXPECT_EQ(shown[0].Caption, "Error");
  EXPECT_EQ(shown[1].Text,
            "Some parameters were not found or wrong while reading config file\n"
            "Parameter fixed: \"VyWork\".");
  EXPECT_EQ(shown[1].Caption, "Warning");
}

TEST_F(ConfigReader, StrictAndLenientValuesOutOfRange) {
  struct Case {
    const char* key;
    const char* value;
    const char* wrongKey;  // "" when only fixed
    const char* fixedKey;
  };
  // Each row changes one key, so the name reported can only come from that row. The strict keys
  // come first, then keys that are put right with a warning. MxPort 101 is refused even though the
  // base text has the ports switched off, so the range is checked before the value is dropped.
  const Case cases[] = {
      {"HStep", "0x0050", "HStep", ""},        // Y code 5
      {"HStep", "0x10000", "HStep", ""},
      {"HStepImpact", "zz", "HStepImpact", ""},
      {"Mode", "3", "Mode", ""},
      {"Mode", "x2", "Mode", ""},
      {"EnableComPorts", "2", "EnableComPorts", ""},
      {"StepX", "0.0009", "StepX", ""},
      {"VyWork", "80000.5", "VyWork", ""},
      {"MxPort", "101", "MxPort", ""},
      {"LastMxPort", "1.2", "LastMxPort", ""},
      {"MillDriveMap", "XXY", "MillDriveMap", ""},
      {"Fopt", "abc", "Fopt", ""},
      {"OptSecSave", "0x8000", "OptSecSave", ""},
      {"CanvasColor", "3", "", "CanvasColor"},
      {"TDelayAfterMoveMs", "-1", "", "TDelayAfterMoveMs"},
      {"HStepLaserZ_Ld", "5", "", "HStepLaserZ_Ld"},
      {"ZFinishUpMkm", "350001", "", "ZFinishUpMkm"},
      {"SurfStepS", "31", "", "SurfStepS"},
      // Quiet keys are never reported.
      {"CurMgTest", "9", "", ""},
  };
  for (const Case& c : cases) {
    TOptions o;
    // The result is not checked here because the table mixes values that fail the read with values
    // that are only fixed.
    Read(WithKey(Good, c.key, c.value), o);
    EXPECT_EQ(gCfgReadErr.FirstWrongKey, c.wrongKey) << c.key << " = " << c.value;
    EXPECT_EQ(gCfgReadErr.FirstFixedKey, c.fixedKey) << c.key << " = " << c.value;
  }
}

TEST_F(ConfigReader, ValuesAreConvertedAsTheirKeysSay) {
  TOptions o;
  std::string text = Good;
  text = WithKey(text, "FMax", "12000");
  text = WithKey(text, "MillMarkFMax", "9000");
  // A number ends at the first character that does not belong to it, so "2x" gives 2, while "x2"
  // in the table above has no number to start with and is an error.
  text = WithKey(text, "Mode", "2x");
  text = WithKey(text, "VxFast", "4500.99");
  text = WithKey(text, "StepY", "0.0125");
  text = WithKey(text, "HStepLaserZ_Ld", "0x3");
  text = WithKey(text, "MillDriveMap", "zxy");
  text = WithKey(text, "MxPort", "1.2.3");
  // Without this switch the MxPort value would be dropped to 0 and its conversion could not be
  // seen.
  text = WithKey(text, "EnableComPorts", "1");
  text = WithKey(text, "LastMxPort", "");
  text = WithKey(text, "CylDiam", "12.75");
  ASSERT_TRUE(Read(text, o)) << gCfgReadErr.FirstWrongKey;
  // Both frequencies are limited to 8010 without an error, unlike the strict keys that refuse a
  // value out of range.
  EXPECT_EQ(o.FMax, 8010);
  EXPECT_EQ(o.MillMarkFMax, 8010);
  EXPECT_EQ(o.Mode, 2);
  // The fraction is cut off, not rounded: 4500.99 gives 4500.
  EXPECT_EQ(o.VxFast, 4500);
  EXPECT_EQ(o.StepY, 200);
  EXPECT_EQ(o.HStepLaserZ_Ld, 3);
  // Letters of either case stand for axis numbers, X = 0, Y = 1, Z = 2, so "zxy" gives 2, 0, 1.
  EXPECT_EQ(o.MillDriveMap, (std::array<int, 3>{2, 0, 1}));
  ASSERT_TRUE(IsMxId(0x02030201));
  // The three parts fill the bytes from the lowest up: 1, then 2 in the next byte, then 3. The top
  // byte 0x02 is not taken from the text.
  EXPECT_EQ(o.MxPort, 0x02030201);
  EXPECT_EQ(o.LastMxPort, -1);
  EXPECT_DOUBLE_EQ(o.CylDiam, 12.75);
}

TEST_F(ConfigReader, ComPortsAreDroppedWhileComPortsAreOff) {
  TOptions o;
  ASSERT_TRUE(Read(WithKey(WithKey(Good, "MxPort", "5"), "LastMxPort", "5"), o));
  // Port numbers that are valid but not in use are dropped without an error: MxPort goes to 0 and
  // LastMxPort to -1, the same value an empty LastMxPort gives.
  EXPECT_EQ(o.MxPort, 0);
  EXPECT_EQ(o.LastMxPort, -1);
  const std::string on = WithKey(Good, "EnableComPorts", "1");
  ASSERT_TRUE(Read(WithKey(WithKey(on, "MxPort", "5"), "LastMxPort", "100"), o));
  EXPECT_EQ(o.MxPort, 5);
  EXPECT_EQ(o.LastMxPort, 100);
}

TEST_F(ConfigReader, AnAxisGroupStopsAtItsFirstBadAxis) {
  std::string text = WithKey(Good, "MillVStart_Y", "40");
  text = WithKey(text, "MillVStart_X", "9000");
  // The axes are read in the order X, Y, Z. X is stored before the bad Y is met and stays, while Z
  // comes after it and is not taken, so a failed group can be left partly read.
  text = WithKey(text, "MillVStart_Z", "9001");
  TOptions o;
  const TOptions defaults;
  EXPECT_FALSE(Read(text, o));
  EXPECT_EQ(gCfgReadErr.FirstWrongKey, "MillVStart_Y");
  EXPECT_EQ(o.MillVStart_X, 9000);
  EXPECT_EQ(o.MillVStart_Y, defaults.MillVStart_Y);
  EXPECT_EQ(o.MillVStart_Z, defaults.MillVStart_Z);
}

TEST_F(ConfigReader, ABadSensorKindResetsTheLevelControlToItsPreset) {
  TOptions defaults;
  std::string zctl = "ZCtl = ";
  for (int i = 0; i < ZCTL_N_NAMED; ++i) {
    if (i > 0) zctl += ", ";
    const int32_t v = defaults.ZCtl.Val[static_cast<size_t>(i)];
    // Only the sensor kind is spoiled; the other items keep their defaults, so the error can come
    // from no other field.
    zctl += i == ZCTL_KIND_FIELD ? "0x0005" : std::to_string(v);
  }
  std::string text = WithKey(Good, "Pwr", "1");
  text = WithoutKey(text, "ZCtl") + zctl + "\r\n";
  TOptions o;
  EXPECT_FALSE(Read(text, o));
  EXPECT_EQ(gCfgReadErr.FirstWrongKey, "ZCtl/T_REQFAST");
  TZCtlParams preset;
  // A bad kind replaces the whole record with a preset, not just the one field. The preset is
  // built with 1, matching the Pwr value in the text.
  SetZCtlDefaultsByKind(preset, ZCTL_KIND_T2, 1);
  EXPECT_EQ(o.ZCtl, preset);
  EXPECT_EQ(o.ZCtl.Val[ZCTL_AMP_MAX_FIELD], 8000);
}

TEST_F(ConfigReader, LevelControlAndDriveItemsNameTheirField) {
  struct Case {
    const char* key;
    const char* value;
    const char* wrongKey;
  };
  // The wrong key is the key name, a slash and the field at the position of the bad item. An empty
  // item between two commas is bad too, and 0x100 does not fit the byte it is meant for.
  const Case cases[] = {
      {"ZCtl", "7500000, 300000, abc", "ZCtl/R_SUM"},
      {"ZCtl", "7500000, 300000,, 1", "ZCtl/R_SUM"},
      {"ZCtl", "50", "ZCtl/R_LIM"},
      {"MDrive", "0x0F, 0x19,   0x80, 0x19,   0x0F, 0x19", "MDrive/Y_MSP_TVAL_HOLD"},
      {"MDrive", "0x0F, 0x19,   0x0F, 0x20,   0x0F, 0x19", "MDrive/Y_MSP_OCD_TH"},
      {"MDrive", "0x0F, 0x19,   0x0F, 0x19,   0x0F, 0x100", "MDrive/Z_MSP_OCD_TH"},
      {"MDrive", "0x0F, 0x19,   0x0F, 0x19,   q, 0x19", "MDrive/Z_MSP_TVAL_HOLD"},
  };
  for (const Case& c : cases) {
    TOptions o;
    EXPECT_FALSE(Read(WithKey(Good, c.key, c.value), o)) << c.value;
    EXPECT_EQ(gCfgReadErr.FirstWrongKey, c.wrongKey) << c.value;
    if (std::string(c.key) == "MDrive") {
      // The good items in these lists equal the defaults, so a byte that differs would mean the
      // refused item was stored.
      for (size_t i = 0; i < o.MDrive.size(); ++i) {
        EXPECT_EQ(o.MDrive[i], i % 2 == 0 ? 0x0F : 0x19) << c.value << " byte " << i;
      }
    } else {
      EXPECT_EQ(o.ZCtl, TOptions().ZCtl) << c.value;
    }
  }
}

TEST_F(ConfigReader, ShortLevelControlAndDriveListsChangeOnlyTheirItems) {
  TOptions o;
  std::string text = WithKey(Good, "ZCtl", "8000000, 12");
  text = WithKey(text, "MDrive", "0x10, 0x11,   0x12");
  ASSERT_TRUE(Read(text, o)) << gCfgReadErr.FirstWrongKey;
  TOptions defaults;
  EXPECT_EQ(o.ZCtl.Val[0], 8000000);
  EXPECT_EQ(o.ZCtl.Val[1], 12);
  for (int i = 2; i < ZCTL_N_PARAMS; ++i) {
    EXPECT_EQ(o.ZCtl.Val[static_cast<size_t>(i)], defaults.ZCtl.Val[static_cast<size_t>(i)]);
  }
  // Three items are given, yet four bytes change: byte 6 takes the 0x12 of byte 2. The last pair
  // repeats the Y pair, bytes 2 and 3, while bytes 4 and 5 keep their defaults.
  EXPECT_EQ(o.MDrive, (std::array<uint8_t, 8>{0x10, 0x11, 0x12, 0x19, 0x0F, 0x19, 0x12, 0x19}));
}

TEST_F(ConfigReader, ASectionMaskReadsOnlyItsSectionsAndReturnsThoseFound) {
  TOptions o;
  unsigned mask = CFG_IMPACT;
  const std::string noImpact = "; Vorblen configuration file\r\nMode = 2\r\nLaserType = 0\r\n";
  // The mask goes in as the sections wanted and comes back as those found. Finding none is still a
  // success, and Mode = 2 is ignored because its section was not asked for.
  EXPECT_TRUE(Read(noImpact, o, &mask));
  EXPECT_EQ(mask, 0u);
  // Every default stays; only the model list is empty, as at the start of every read.
  TOptions expected;
  InitInvModels(expected, false);
  EXPECT_TRUE(o == expected);

  mask = 0x3FFF;
  EXPECT_TRUE(Read(noImpact, o, &mask));
  // One key is enough for a section to count as found; the other keys of Common and Laser are
  // missing here without failing the read.
  EXPECT_EQ(mask, unsigned{CFG_COMMON | CFG_LASER});
  EXPECT_EQ(o.Mode, 2);
  EXPECT_EQ(o.LaserType, 0);

  // A failed masked read leaves the mask alone.
  mask = CFG_COMMON;
  EXPECT_FALSE(Read("Mode = 7\r\n", o, &mask));
  EXPECT_EQ(mask, unsigned{CFG_COMMON});
}

TEST_F(ConfigReader, DerivedValuesFollowTheRead) {
  // The frame has to exist before the read, which sets its flag and pitch.
  TFakeMainFrame frame;
  XOptions.IsInches = 1;
  std::string text = Good;
  text = WithKey(text, "DriveIC", "1");  // (0, 1) is no board
  text = WithKey(text, "IsEndSwOn", "0");
  // Absolute coordinates need the end switches, which are off here, so the read turns this back to
  // 0.
  text = WithKey(text, "IsAbsCoords", "1");
  text = WithKey(text, "StepX", "0.00100");
  text = WithKey(text, "MillVZDown", "20000");
  text = WithKey(text, "MillScanVxTch", "7000");
  text = WithKey(text, "IsShowInfo", "1, 0, x, 0");
  TOptions o;
  // The sevens show which items the read writes. Parsing stops at the "x", and that item and the
  // rest become 1, even the 0 that follows it.
  o.IsShowInfo = {7, 7, 7, 7, 7};
  ASSERT_TRUE(Read(text, o)) << gCfgReadErr.FirstWrongKey;
  EXPECT_EQ(o.BoardIC, 0);
  EXPECT_EQ(o.DriveIC, 0);
  EXPECT_EQ(o.IsAbsCoords, 0);
  // The invalid board pair brought the divider words back to the board's: 0x3233 and 0x3231.
  EXPECT_EQ(o.HStep, 0x3233);
  EXPECT_EQ(o.HStepImpact, 0x3231);
  // The lowest hex digit is the X code: 3 in HStep less 1 in HStepImpact gives 2.
  EXPECT_EQ(gToolShiftDiff[AXIS_X], 2);
  // The X step of 16 units after code 3 is 2, shifted back by the difference of 2 it is 8:
  // 24000 × 8 × 60 / (900 × 16) = 800 mm/min at the shortest period.
  EXPECT_EQ(o.VMax, 800);
  EXPECT_EQ(o.LaserVMax, 800);
  EXPECT_EQ(o.LaserVDefDiode, 800);
  EXPECT_EQ(o.MillVZDown, o.MillVMax_Z);
  EXPECT_EQ(o.MillScanVxTch, 800);
  EXPECT_EQ(o.IsShowInfo, (std::array<int, 5>{1, 0, 1, 1, 1}));
  EXPECT_TRUE(frame.ShowInfoFlag);
  // In units of 1/16000 mm, 4064 is 0.254 mm, a hundredth of an inch, in line with IsInches set
  // above.
  EXPECT_EQ(gVecEditStep, 4064);
  // From XOptions: StepY 800 after Y code 3 is 100; 6400 / 100 × 100 / 16 = 400.
  EXPECT_EQ(frame.YPitchMkm, 400);
}

TEST_F(ConfigReader, AMissingShowInfoChangesNothing) {
  TFakeMainFrame frame;
  TOptions o;
  ASSERT_TRUE(Read(WithoutKey(Good, "IsShowInfo"), o));
  EXPECT_FALSE(frame.ShowInfoFlag);
  // The key is quiet: its absence is not even reported as fixed.
  EXPECT_TRUE(gCfgReadErr.FirstFixedKey.empty());
}

TEST_F(ConfigReader, LongTextsAreCutAndAnEmptyNoiseMaskSwitchesItOff) {
  TOptions o;
  std::string text = WithKey(Good, "DataAcqFilePrefix", std::string(50, 'p'));
  text = WithKey(text, "StrGNoiseExtMask", std::string(300, 'm'));
  ASSERT_TRUE(Read(text, o));
  EXPECT_EQ(o.DataAcqFilePrefix, std::string(38, 'p'));
  EXPECT_EQ(o.StrGNoiseExtMask, std::string(259, 'm'));

  // A cut never splits a character.
  ASSERT_TRUE(Read(WithKey(Good, "DataAcqFilePrefix", std::string(37, 'p') + "\xC3\xA9"), o));
  EXPECT_EQ(o.DataAcqFilePrefix, std::string(37, 'p'));

  text = WithKey(WithKey(Good, "IsGNoiseExtMask", "1"), "StrGNoiseExtMask", "");
  ASSERT_TRUE(Read(text, o));
  EXPECT_EQ(o.IsGNoiseExtMask, 0);
  ASSERT_TRUE(Read(WithoutKey(WithKey(Good, "IsGNoiseExtMask", "1"), "StrGNoiseExtMask"), o));
  EXPECT_EQ(o.IsGNoiseExtMask, 0);
  // An empty mask and a missing one both switch the noise mask off, but only the missing key is
  // reported as fixed.
  EXPECT_EQ(gCfgReadErr.FirstFixedKey, "StrGNoiseExtMask");
}

TEST_F(ConfigReader, TextValuesStayOnTheirLine) {
  TOptions o;
  // Written as it is, the line break would make the rest a key line of its own and set Mode to 2.
  // Each of the two break characters becomes a space, hence the two spaces in the value read back.
  o.DataAcqFilePrefix = "a\r\nMode = 2";
  const std::string path = PathOf("lines.kwv");
  ASSERT_TRUE(WriteCfgFile(path, o, CFG_ALL_SECTIONS));
  TOptions back;
  ASSERT_TRUE(ReadCfgFile(path, back));
  EXPECT_EQ(back.Mode, 0);
  EXPECT_EQ(back.DataAcqFilePrefix, "a  Mode = 2");
}

TEST_F(ConfigReader, AnInvalidFrequencyListRestoresTheDefaultList) {
  TOptions o;
  EXPECT_FALSE(Read(WithKey(Good, "Fopt", "900"), o));
  EXPECT_EQ(gCfgReadErr.FirstWrongKey, "Fopt");
  const TOptions defaults;
  EXPECT_EQ(o.Fopt, defaults.Fopt);
  EXPECT_EQ(o.FoptCount, 16);
  EXPECT_EQ(o.FoptRefHigh, 8000);

  ASSERT_TRUE(Read(WithKey(Good, "Fopt", "r700, rt350"), o));
  EXPECT_EQ(o.FoptCount, 2);
  // Values are stored times ten: r700 gives the upper reference 7000, and rt350 gives both the
  // lower reference and the threshold, 3500.
  EXPECT_EQ(o.FoptRefHigh, 7000);
  EXPECT_EQ(o.FoptThreshold, 3500);
  EXPECT_EQ(o.FoptRefLow, 3500);
}

TEST_F(ConfigReader, TheModelInUseIsLimitedToTheList) {
  TOptions o;
  ASSERT_TRUE(Read(WithKey(Good, "CurInvModel", "40"), o));
  // The list has seven models, so 40 is limited to the last index, 6, without an error. 50 fails
  // the range check of the key itself, which does not depend on the list.
  EXPECT_EQ(o.NInvModel, 7);
  EXPECT_EQ(o.CurInvModel, 6);
  TInvModel expected;
  ASSERT_TRUE(ParseInvModelData(o.InvModels[6], expected));
  EXPECT_EQ(o.InvModel, expected);

  EXPECT_FALSE(Read(WithKey(Good, "CurInvModel", "50"), o));
  EXPECT_EQ(gCfgReadErr.FirstWrongKey, "CurInvModel");

  // No models: the model in use is 0 and the inverter record takes its defaults.
  std::string text = Good;
  for (int n = 0; n < 7; ++n) text = WithKey(text, "InvModelName" + std::to_string(n), "");
  ASSERT_TRUE(Read(WithKey(text, "CurInvModel", "3"), o));
  EXPECT_EQ(o.NInvModel, 0);
  EXPECT_EQ(o.CurInvModel, 0);
  TInvModel blank;
  blank.SetDefaults();
  EXPECT_EQ(o.InvModel, blank);
}

TEST_F(ConfigReader, WrittenOnlyKeysAreZeroedWhenTheirSectionIsRead) {
  TOptions o;
  std::string text = WithKey(Good, "IsShowSpndA", "1");
  text = WithKey(text, "IsHiResComb", "1");
  // Both keys stand in the file as 1, and the read accepts them without taking their values over.
  ASSERT_TRUE(Read(text, o));
  EXPECT_EQ(o.IsShowSpndA, 0);
  EXPECT_EQ(o.IsHiResComb, 0);
}

TEST_F(ConfigReader, ACutTextIsLogged) {
  TFakeMainFrame frame;
  XOptions.IsLogFile = 1;
  const std::string logPath = PathOf("wlog.kwv");
  ASSERT_TRUE(gWorkThread.OpenLogFile(logPath, false));
  gLogSink = LogSinkProc;
  TOptions o;
  Read(WithKey(Good, "DataAcqFilePrefix", std::string(50, 'p')), o);
  // The sink is taken away before the log is closed so that no later line is sent to it. Flushing
  // and closing come before ReadText() so that the line is in the file by then.
  gLogSink = nullptr;
  gWorkThread.FlushLog();
  gWorkThread.CloseLog();
  EXPECT_NE(ReadText(logPath).find("ReadCfgFile(), DataAcqFilePrefix cut to 38 bytes\n"),
            std::string::npos);
}

// The keys whose defaults depend on the board: a file of board 1 that lacks one gives it board
// 1's default, though the board's key comes later in the file than these.
TEST_F(ConfigReader, AKeyMissingFromABoardOneFileTakesThatBoardsDefault) {
  TOptions board0;
  board0.SetDefaults(0, 0);
  for (const auto& [boardIC, driveIC] : {std::pair{1, 0}, std::pair{1, 1}}) {
    TOptions defaults;
    defaults.SetDefaults(boardIC, driveIC);
    const std::string text = TextOf(defaults, "board.kwv");
    const struct {
      const char* key;
      // Pointers to members let one loop compare the same field in three records.
      int TOptions::*field;
    } keys[] = {
        {"HStep", &TOptions::HStep},           {"MillVMax_X", &TOptions::MillVMax_X},
        {"MillVMax_Y", &TOptions::MillVMax_Y}, {"MillVMax_Z", &TOptions::MillVMax_Z},
        {"MillVFast", &TOptions::MillVFast},
    };
    for (const auto& k : keys) {
      ASSERT_NE(defaults.*k.field, board0.*k.field) << k.key << ": no test without a difference";
      for (bool masked : {false, true}) {
        TOptions o;
        unsigned mask = CFG_ALL_SECTIONS;
        Read(WithoutKey(text, k.key), o, masked ? &mask : nullptr);
        EXPECT_EQ(o.BoardIC, boardIC);
        EXPECT_EQ(o.*k.field, defaults.*k.field)
            << k.key << " board " << boardIC << "/" << driveIC << (masked ? " masked" : "");
      }
    }
  }
  // A mask without the machine parameters reads no board: the defaults are board 0's.
  TOptions o;
  // The text is from board 1, but the section that names the board is not asked for, so the reader
  // cannot know it.
  unsigned mask = CFG_MACHINE_DRIVES;
  TOptions one;
  one.SetDefaults(1, 0);
  Read(WithoutKey(TextOf(one, "board.kwv"), "HStep"), o, &mask);
  EXPECT_EQ(o.HStep, board0.HStep);
}

// What a read has to say before the log is open waits for the log.
TEST_F(ConfigReader, NotesBeforeTheLogOpensAreWrittenOnceItOpens) {
  // Lines kept from earlier tests would come first and shift the three expected below.
  ForgetKeptLogLines();
  ASSERT_EQ(gLogSink.load(), nullptr);
  TOptions o;
  Read(WithKey(Good, "DataAcqFilePrefix", std::string(50, 'p')), o);
  // The padding is comment lines, so the size is the only thing wrong with this text.
  std::string large = Good;
  while (large.size() <= CFG_TEXT_MAX) large += "; " + std::string(1000, 'c') + "\r\n";
  Read(large, o);
  ChooseConfiguration({"-cfg20"});
  // Undoes the choice of configuration so that later tests find the usual file name.
  ResetCfgFileName();

  // Attaching a sink does not write the kept lines by itself; WriteKeptLogLines() does, in the
  // order they were noted.
  TLogSinkRecorder log;
  EXPECT_TRUE(log.Texts().empty());
  WriteKeptLogLines();
  const std::vector<std::string> texts = log.Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "ReadCfgFile(), DataAcqFilePrefix cut to 38 bytes\n");
  // Searching backwards from position 0 can match only at the start, so this checks how the line
  // begins and leaves the rest open.
  EXPECT_EQ(texts[1].rfind("ReadCfgFile(), file='" + PathOf("read.kwv") + "' is too large", 0),
            0u)
      << texts[1];
  EXPECT_EQ(texts[2], "ChooseConfiguration(): switch \"-cfg20\" ignored; a configuration is "
                      "chosen with -cfg0 .. -cfg15\n");
  log.Clear();
  // Kept lines are given up once written, so a second call adds nothing.
  WriteKeptLogLines();
  EXPECT_TRUE(log.Texts().empty());
}
