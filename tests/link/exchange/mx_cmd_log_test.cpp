/*
 * Checks the log text of a PC command, first as a string and then as it lands in the log buffer.
 * FormatMxCmdState starts with the command and the hub state, and the hub state decides what
 * follows: nothing, the setup dump, the pending action, the coordinates or the error. The first
 * fixture formats from a worker record of its own, so its tests need neither a log file nor a main
 * frame. The second goes through the global gWorkThread and XOptions, which it must set up and put
 * back.
 */
#include "link/exchange/mx_cmd_log.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "common/log/log_sink.h"
#include "common/options/options_record.h"
#include "common/setup/setup_text.h"
#include "link/wire/mx_codes.h"
#include "link/exchange/scan_log_queries.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/temp_home.h"

namespace {

// What the coordinate part looks like for a state record left at zero. It brings its own leading
// comma and trailing space, so expected lines add neither.
constexpr const char* kZeroCoords = ", Coord{r (x y z ) x=0, y=0, z=0, r=0, m=0, cf=0, err=0} ";

std::string Joined(std::initializer_list<const char*> parts) {
  std::string out;
  for (const char* part : parts) out += part;
  return out;
}

class TSurfCentres final : public IScanLogQueries {
 public:
  // Installed for its own lifetime, so a test declares it before formatting, and the destructor
  // removes the pointer before the object goes.
  TSurfCentres() { SetScanLogQueries(this); }
  ~TSurfCentres() override { SetScanLogQueries(nullptr); }
  bool IsEdgeScanSet() override { return false; }
  TSurfScanCentres GetSurfScanCentres() override { return {1, -2, 3, -4}; }
};

class MxCmdLogTest : public ::testing::Test {
 protected:
  // The expected texts rest on the values Reset() leaves: both trace ids -1, shown as TR_NULL, and
  // a start frame of 1.
  void SetUp() override { W.Reset(); }
  void Hub(int state) { W.WorkStatus.HubState = state; }

  TWorkThread W;
};

}  // namespace

// Codes without a name still print, as UNKNOWN with their hex value, so a log line keeps the raw
// number. The STOP row holds that the setup state adds its dump to GET and not to STOP.
TEST_F(MxCmdLogTest, StatesWithoutDataEndTheLine) {
  struct {
    int Cmd;
    int Hub;
    const char* Entry;
  } cases[] = {
      {CMD_PC_GET, HS_BUSY, "CMD_PC_GET (0x81), HS_BUSY (0x01)\n"},
      {CMD_PC_VIEW, HS_READY, "CMD_PC_VIEW (0x84), HS_READY (0x06)\n"},
      {CMD_PC_RESET, HS_DISABLE, "CMD_PC_RESET (0x83), HS_DISABLE (0x07)\n"},
      {0x80, 0, "CMD_PC_UNKNOWN (0x80), HS_UNKNOWN (0x00)\n"},
      {0x8F, 9, "CMD_PC_UNKNOWN (0x8F), HS_UNKNOWN (0x09)\n"},
      // Only GET carries the setup state.
      {CMD_PC_STOP, HS_SETUP, "CMD_PC_STOP (0x82), HS_SETUP (0x02)\n"},
  };
  for (const auto& c : cases) {
    Hub(c.Hub);
    EXPECT_EQ(FormatMxCmdState(W, c.Cmd), c.Entry);
  }
}

// Until IsSetupReady is set, the dump leaves out the setup values and goes straight to the trace
// ids and coordinates. The second half builds on the same worker: trace id 0 has a name, -7 has
// none and shows as ERROR, and each resume flag adds a line of its own ahead of the ids.
TEST_F(MxCmdLogTest, SetupStateBeforeTheSetupIsKnown) {
  Hub(HS_SETUP);
  EXPECT_EQ(FormatMxCmdState(W, CMD_PC_GET),
            Joined({"CMD_PC_GET (0x81), HS_SETUP (0x02), IsSetupReady=0\n"
                    "TaskTraceId=TR_NULL (-1), WorkTraceId=TR_NULL (-1), TaskStartFrame=1\n",
                    kZeroCoords, "\n"}));
  W.Command.IsResume_SaveExit = true;
  W.Command.IsResume_Continue = true;
  W.Command.TaskTraceId = 0;
  W.Command.WorkTraceId = -7;
  W.Command.TaskStartFrame = 12;
  W.WorkStatus.State.X = 5;
  EXPECT_EQ(FormatMxCmdState(W, CMD_PC_GET),
            "CMD_PC_GET (0x81), HS_SETUP (0x02), IsSetupReady=0\nWork resumed\nWork continued\n"
            "TaskTraceId=TR_BMP (0), WorkTraceId=ERROR (-7), TaskStartFrame=12\n"
            ", Coord{r (x y z ) x=5, y=0, z=0, r=0, m=0, cf=0, err=0} \n");
}

// With the setup known, the dump has a part common to all commands and one part chosen by MCmd.
// Similar names come from different places: ZTchBase is the worker command's value (-5),
// ZTchBase_cmd the command block's (11). The fields get distinct numbers so that a swapped pair
// would show.
TEST_F(MxCmdLogTest, SetupDumpByCommandKind) {
  Hub(HS_SETUP);
  W.Results.IsSetupReady = true;
  TSetupState& s = W.Setup;
  s.AccRampMkm = 1000;
  s.AccV0_X = 1, s.AccV0_Y = 2, s.AccV0_Z = 3;
  s.StepX = 10, s.StepY = 20, s.StepZ = 30;
  // This field is the one printed as ZClrMkm in the common part, while the touch command prints
  // its own ZClrMkm from its first kind word.
  s.Reserved208 = 700;
  s.ZMillScanClrMkm = 800;
  s.Flags = M_RUS | M_LASER;
  s.MillVStart_X = 1, s.MillVStart_Y = 2, s.MillVStart_Z = 3;
  s.MillAMax_X = 4, s.MillAMax_Y = 5, s.MillAMax_Z = 6;
  s.MillVMax_X = 7, s.MillVMax_Y = 8, s.MillVMax_Z = 9;
  s.ZCtl.Val[0] = 55;
  // Eight values go in, but the text shows the first six; the check after the loop holds that.
  s.MDrive = {1, 2, 3, 4, 5, 6, 7, 8};
  W.Command.ZTchBase = -5;
  W.Command.ZTchBasePScan = 6;
  TMCmdBlock& b = W.CmdBlock;
  // Flag names come out in the formatter's own order, not the order they are joined here: the
  // value is 0x28 and MC_ZCTL is listed before MC_DOT.
  b.Flags = MC_DOT | MC_ZCTL;
  b.WFrameStart = 3;
  b.RiBase = -10000000;
  b.HStep = 0x3233;
  b.ZTchBase = 11;
  b.ZTchBasePScan = 12;
  b.AccRampWorkMkm = 13;
  b.AccRampEmergMkm = 14;
  std::string zctl;
  std::string mdrive;
  FormatZCtl(zctl, s.ZCtl);
  FormatMDrive(mdrive, s.MDrive);

  struct {
    int MCmd;
    TMCmdBlock Words;
    const char* Line;
  } cases[] = {
      {MCMD_TOUCH,
       [] {
         TMCmdBlock k;
         // The two kind words are read by this command as its clearances, 900 and 901, whereas the
         // common part shows 700 and 800 from the setup.
         k.Kind = {900, 901};
         return k;
       }(),
       "   ZClrMkm=900, ZMillScanClrMkm=901\n"},
      {MCMD_ENGRAVE,
       [] {
         TMCmdBlock k;
         // The sixth word does not print as it stands: -40 shows as CpMkm=-2, and it comes ahead
         // of the third word in the line.
         k.Kind = {1, 2, 3, 4, 5, -40};
         return k;
       }(),
       "   Ti_sx=1, NPreImp=2, CpMkm=-2, DxPScanMkm=3, TzMaxPrescan=4, TzLaserDelay=5\n"},
      {MCMD_SURF,
       [] {
         TMCmdBlock k;
         // One word carries two signed halves: the low half 0x0064 is ZMaxProbe 100, the high half
         // 0xFFFE is Surf_RTch -2.
         k.Kind = {0, 0, 0, static_cast<int32_t>(0xFFFE0064u)};
         return k;
       }(),
       "   ZMaxProbe=100, Surf_RTch=-2\n"},
      {MCMD_VECTOR,
       [] {
         TMCmdBlock k;
         k.Kind = {1500};
         k.Ovr = 90;
         k.F = 12000;
         // The spindle data share the word AP: 2000 in the high half and 0x43 in the low give 2000
         // * 65536 + 67 = 131072067. The text shows the word whole as a_p and again in parts, with
         // 0x43 read as M03. F appears twice, as f and as spnd_s.
         k.SetSpindle(0x43, 2000);
         return k;
       }(),
       "   StartFeed=1500\n   Vstart: x1, y2, z3; MillAMax: x4, y5, z6; MillVMax: x7, y8, z9\n"
       "   MillFA: ovr=90, { f=12000, a_p=131072067}; { spnd_m=M03, spnd_s=12000, tdelay_ms=2000 "
       "}\n"},
      {MCMD_MOVEPOS,
       [] {
         TMCmdBlock k;
         k.Kind = {7, 8, 9};
         return k;
       }(),
       "   MoveVelTi = { 7, 8, 9}\n"},
      {MCMD_INFO, TMCmdBlock{}, ""},
      {MCMD_ICONT,
       [] {
         TMCmdBlock k;
         // These words must leave no trace, since the command has no line of its own in the dump.
         k.Kind = {1, 2, 3, 4, 5};
         return k;
       }(),
       ""},
  };
  // The command number, Kind, Ovr, F and AP change from row to row; the rest of the block stays as
  // filled above, which is why the common part of the expected text is the same for each row.
  for (const auto& c : cases) {
    b.MCmd = c.MCmd;
    b.Kind = c.Words.Kind;
    b.Ovr = c.Words.Ovr;
    b.F = c.Words.F;
    b.AP = c.Words.AP;
    const std::string expected =
        "CMD_PC_GET (0x81), HS_SETUP (0x02), IsSetupReady=1\n  MCmd=" + std::to_string(c.MCmd) +
        ", AccRampMkm=1000, AccV0_X = 1, AccV0_Y = 2, AccV0_Z = 3, StepX=10, StepY=20, "
        "StepZ=30\n  ZTchBase=-5, ZTchBasePScan=6\n  ZClrMkm=700, ZMillScanClrMkm=800\n"
        "  SetupState.Flags=0x00004001 ( M_LASER M_RUS),\n"
        "  CmdState.Flags=0x00000028 ( MC_ZCTL MC_DOT)\n"
        "  CmdState: WFrameStart=3, RiBase=-10000000, HStep_cmd=0x3233, ZTchBase_cmd=11, "
        "ZTchBasePScan_cmd=12, AccRampWorkMkm=13, AccRampEmergMkm=14\n" +
        c.Line + "  " + zctl + mdrive +
        "TaskTraceId=TR_NULL (-1), WorkTraceId=TR_NULL (-1), TaskStartFrame=1\n" + kZeroCoords +
        "\n";
    EXPECT_EQ(FormatMxCmdState(W, CMD_PC_GET), expected) << c.MCmd;
  }
  // The expected text above was built with these two formatters, so a fault in them would cancel
  // out there. Here they are checked against literal text.
  EXPECT_EQ(zctl.rfind("ZCtl = 55, ", 0), 0u);
  EXPECT_EQ(mdrive, "MDrive = 0x01, 0x02,   0x03, 0x04,   0x05, 0x06\n");
}

// In the wait state the line shows requested and current frame, then the action. Z is read in two
// ways: an engraving row or move with ZCtlMode 1 splits it into low and high half, 76/3, while the
// same word prints whole as 3 * 65536 + 76 = 196684 without prescan, in vector work and for a scan
// row.
TEST_F(MxCmdLogTest, WaitStateByAction) {
  Hub(HS_WAIT);
  struct {
    const char* What;
    int MCmd;
    int ZCtlMode;
    uint8_t Act;
    const char* Tail;
  } cases[] = {
      {"nothing to do", MCMD_ENGRAVE, 1, ACT_NULL, ", WFrames=5/4, ACT_NULL (0x00)\n"},
      {"a stop step", MCMD_ENGRAVE, 1, ACT_STOP, ", WFrames=5/4, ACT_STOP (0x03)\n"},
      {"an unknown action", MCMD_ENGRAVE, 1, 9, ", WFrames=5/4, ACT_UNKNOWN (0x09)\n"},
      {"a row with prescan values", MCMD_ENGRAVE, 1, ACT_LINE,
       ", WFrames=5/4, ACT_LINE (0x01),\n"
       "  ActData = { frm=4, x=10, y=-20, z=76/3, flags=0x0021 ( AF_ZCTL AF_LEFT) }\n"},
      {"a move with prescan values", MCMD_ENGRAVE, 1, ACT_MOVE,
       ", WFrames=5/4, ACT_MOVE (0x02),\n"
       "  ActData = { frm=4, x=10, y=-20, z=76/3, flags=0x0021 ( AF_ZCTL AF_LEFT) }\n"},
      {"a row without prescan", MCMD_ENGRAVE, 0, ACT_LINE,
       ", WFrames=5/4, ACT_LINE (0x01),\n"
       "  ActData = { frm=4, x=10, y=-20, z=196684, flags=0x0021 ( AF_ZCTL AF_LEFT) }\n"},
      {"a move of vector work", MCMD_VECTOR, 1, ACT_MOVE,
       ", WFrames=5/4, ACT_MOVE (0x02),\n"
       "  ActData = { frm=4, x=10, y=-20, z=196684, flags=0x0021 ( AF_ZCTL AF_LEFT) }\n"},
      {"a vector block", MCMD_VECTOR, 1, ACT_VEC,
       ", WFrames=5/4, ACT_VEC (0x04),\n"
       "  ActData = { frm=4, x=10, y=-20, z=196684, flags=0x0021 ( AF_ZCTL AF_LEFT) },\n"
       "  ActVec = { startfrm=100, nvec=20, flags=0x0014 ( AF_VECLAST AF_RESUME) }\n"},
      {"a scan row", MCMD_ENGRAVE, 1, ACT_SCAN,
       ", WFrames=5/4, ACT_SCAN (0x05),\n"
       "  ActData = { frm=4, x=10, y=-20, z=196684, flags=0x0021 ( AF_ZCTL AF_LEFT) },\n"
       " ScanGrid_Y0=7, NScanZ=30 \n"},
  };
  W.Loop.ScanGrid_Y0 = 7;
  W.Loop.NScanZ = 30;
  for (const auto& c : cases) {
    W.Command.MCmd = c.MCmd;
    W.Opt.ZCtlMode = c.ZCtlMode;
    TCmdLogData& log = W.Loop.CmdLog;
    // Starts each row from an empty record, so the vector part of one row cannot leak into the
    // next.
    log = TCmdLogData{};
    log.HasAction = true;
    log.Act = c.Act;
    log.WFrameReq = 5;
    log.WFrame = 4;
    log.Data.Frame = 4;
    log.Data.X = 10;
    log.Data.Y = -20;
    log.Data.Z = (3 << 16) | 76;
    log.Data.Flags = AF_LEFT | AF_ZCTL;
    // The three vector values below are filled in for each row but belong in the text of the
    // ACT_VEC row alone.
    log.HasVec = c.Act == ACT_VEC;
    log.VecStart = 100;
    log.VecCount = 20;
    log.VecFlags = AF_RESUME | AF_VECLAST;
    EXPECT_EQ(FormatMxCmdState(W, CMD_PC_GET),
              std::string("CMD_PC_GET (0x81), HS_WAIT (0x03)") + c.Tail)
        << c.What;
  }
}

// The four centre values come from the installed query object, not from the worker, and follow the
// action on the same line even when that action is a stop.
TEST_F(MxCmdLogTest, SurfaceScanShowsItsCentres) {
  TSurfCentres centres;
  Hub(HS_WAIT);
  W.Command.MCmd = MCMD_SURF;
  W.Loop.CmdLog.WFrameReq = 2;
  W.Loop.CmdLog.WFrame = 1;
  W.Loop.CmdLog.Act = ACT_STOP;
  EXPECT_EQ(FormatMxCmdState(W, CMD_PC_GET),
            "CMD_PC_GET (0x81), HS_WAIT (0x03), WFrames=2/1, ACT_STOP (0x03), "
            "(xc0,yc0)=(1,-2), (xc,yc)=(3,-4)\n");
}

TEST_F(MxCmdLogTest, WorkStateShowsTheCoordinates) {
  Hub(HS_WORK);
  W.WorkStatus.State.Y = -3;
  W.WorkStatus.State.Flags = 0x1;
  EXPECT_EQ(FormatMxCmdState(W, CMD_PC_GET),
            "CMD_PC_GET (0x81), HS_WORK (0x04), Coord{r (x-y z ) x=0, y=-3, z=0, r=0, m=0, cf=0, "
            "err=0} \n");
}

// For some errors the detail is part of the name, in a form that depends on the error: sensor
// detail 0x17 shows as /07, 0x1C as /00, and a spindle detail 5 takes three digits. The coordinate
// part repeats the detail in full as cf, so 0x17 is there as 23.
TEST_F(MxCmdLogTest, ErrorStateNamesTheErrorWithItsDetail) {
  Hub(HS_ERROR);
  struct {
    uint16_t Err;
    uint16_t Detail;
    const char* Error;
  } cases[] = {
      {255, 0, ", OE_USERBREAK (0xFF)"},
      {254, 3, ", OE_END (0xFE)"},
      {47, 0, ", OE_UNKNOWN (0x2F)"},
      {0, 0, ", OE_OK (0x00)"},
      {OE_RSENSOR, 0x17, ", OE_RSENSOR/07 (0x03)"},
      {OE_TSENSOR, 0x1C, ", OE_TSENSOR/00 (0x04)"},
      {OE_SPINDLE_ALIM, 12, ", OE_SPINDLE_ALIM, A = 12 (0x1D)"},
      {OE_RVERR, 7, ", OE_RVERR/07 (0x26)"},
      {OE_SPINDLE, 5, ", OE_SPINDLE/005 (0x27)"},
      {OE_LASERDIST, 51, ", OE_LASERDIST/51 (0x28)"},
      {OE_ENDSW, 4, ", OE_ENDSW (0x01)"},
  };
  for (const auto& c : cases) {
    W.WorkStatus.State.Err = c.Err;
    W.WorkStatus.State.Detail = c.Detail;
    EXPECT_EQ(FormatMxCmdState(W, CMD_PC_GET),
              std::string("CMD_PC_GET (0x81), HS_ERROR (0x05)") + c.Error +
                  ", Coord{r (x y z ) x=0, y=0, z=0, r=0, m=0, cf=" + std::to_string(c.Detail) +
                  ", err=" + std::to_string(c.Err) + "} \n")
        << c.Err;
  }
}

// Extra follows the newline that ends the state's own part, so it starts on a line of its own,
// with or without coordinates before it.
TEST_F(MxCmdLogTest, TheExchangesOwnTextComesLast) {
  W.Loop.CmdLog.Extra = "WFrame corrected from 3 to 5\n";
  Hub(HS_BUSY);
  EXPECT_EQ(FormatMxCmdState(W, CMD_PC_GET),
            "CMD_PC_GET (0x81), HS_BUSY (0x01)\nWFrame corrected from 3 to 5\n");
  Hub(HS_WORK);
  EXPECT_EQ(FormatMxCmdState(W, CMD_PC_GET),
            Joined({"CMD_PC_GET (0x81), HS_WORK (0x04)", kZeroCoords,
                    "\nWFrame corrected from 3 to 5\n"}));
}

namespace {

// The program's worker with its log file in a temporary home; the shared buffer read back.
class MxCmdLogFileTest : public ::testing::Test {
 protected:
  // The worker is cleared first, then the option is switched on before the log is opened.
  void SetUp() override {
    gWorkThread.Reset();
    XOptions.IsLogFile = 1;
    ASSERT_TRUE(gWorkThread.OpenLogFile(Home.Path + "/wlog.kwv", false));
  }
  // The log is closed before the worker is reset and before the members go, so the temporary home
  // is not removed under an open file.
  void TearDown() override {
    gWorkThread.CloseLog();
    gWorkThread.Reset();
  }
  std::string LogText() {
    // The buffer is shared with the logging code, so it is read under the log's lock. Pos tells
    // how many characters are valid; without a buffer the answer is empty text.
    std::lock_guard lock(gWorkThread.LogLock);
    const TLogBuf* buf = gWorkThread.CurLog;
    return buf && buf->Text ? std::string(buf->Text.get(), static_cast<size_t>(buf->Pos)) : "";
  }

  TOptionsGuard Options;
  TTempHome Home;
  TFakeMainFrame Frame;
};

}  // namespace

// The entry is formatted again after logging and compared with what follows the stamp, so this
// test covers the stamp and the way into the buffer, not the wording.
TEST_F(MxCmdLogFileTest, TheEntryGoesTimeStampedIntoTheSharedBuffer) {
  gWorkThread.SetHubState(HS_ERROR);
  gWorkThread.WorkStatus.State.Err = OE_USERBREAK;
  LogMxCmdState(CMD_PC_GET);
  const std::string text = LogText();
  const std::string entry = FormatMxCmdState(gWorkThread, CMD_PC_GET);
  // The stamp has the shape 00:00:00.000 plus a space: 8 characters to the point, then the point,
  // three digits and the space make 13. Its digits depend on the clock, so just the separators are
  // checked.
  ASSERT_EQ(text.size(), 13 + entry.size()) << text;
  EXPECT_EQ(text.substr(13), entry);
  EXPECT_EQ(text[2], ':');
  EXPECT_EQ(text[8], '.');
  EXPECT_EQ(text[12], ' ');
}

// The first argument chooses which flag the line names, the second is the key printed in two hex
// digits. The direction and event mask come from the pause block and are the same in both lines.
TEST_F(MxCmdLogFileTest, PauseAndResumeLinesHaveNoTimeStamp) {
  gWorkThread.PauseBlock.MxPauseFlag = 1;
  gWorkThread.PauseBlock.MxResumeFlag = 0;
  gWorkThread.PauseBlock.IsVecChDir = 1;
  gWorkThread.PauseBlock.StateEventMask = 0x0C;
  gWorkThread.LogPauseResumeFlag(1, 0x1B);
  gWorkThread.LogPauseResumeFlag(0, 0x2);
  EXPECT_EQ(LogText(),
            "MxPauseFlag = 1 (PauseResumeKey=0x1B, IsVecChDir=1, StateEventMask=0x0C)\n"
            "MxResumeFlag = 0 (PauseResumeKey=0x02, IsVecChDir=1, StateEventMask=0x0C)\n");
}

TEST_F(MxCmdLogFileTest, NothingIsWrittenWithLoggingOff) {
  XOptions.IsLogFile = 0;
  gWorkThread.SetHubState(HS_WORK);
  LogMxCmdState(CMD_PC_GET);
  gWorkThread.LogPauseResumeFlag(1, 0x1B);
  EXPECT_EQ(LogText(), "");
  // Nor without a main frame, whatever the option says.
  XOptions.IsLogFile = 1;
  gMainFrame = nullptr;
  LogMxCmdState(CMD_PC_GET);
  gWorkThread.LogPauseResumeFlag(0, 0x1B);
  // Put back before the check, so that the rest of the test and the teardown run with a main frame
  // again.
  gMainFrame = &Frame;
  EXPECT_EQ(LogText(), "");
}
