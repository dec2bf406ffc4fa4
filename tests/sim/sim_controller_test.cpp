// The simulated controller's command side, driven with the program's block functions alone.

#include "sim/sim_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/files/data_folder.h"
#include "common/files/le_bytes.h"
#include "common/math/checksums.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_codes.h"
#include "support/com_port_file.h"
#include "support/temp_home.h"
#include "support/test_clocks.h"

namespace {

using TBytes = std::vector<uint8_t>;

// Joins the program's serial layer to the simulated controller: COM port 7 is pointed at the
// simulated line's path, and the helpers speak through the program's own send and read functions.
// They use EXPECT, so a failed step is reported and the test runs on.
class SimControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    InitMxUsb();
    PointComPort(7, Sim.PortPath());
    RsSetDefaultCfg(&Cfg, RS_CPU_KR, 7);
    RsAssignCfg(&Cfg);
    ASSERT_EQ(ExInitRsChannel(), 1);
  }
  void TearDown() override { ResetRsLayer(); }

  // Sends the command and returns the state the controller answers.
  int Command(int cmd) {
    uint8_t state = 0;
    EXPECT_EQ(MxSendByte(static_cast<uint8_t>(cmd)), 1);
    EXPECT_EQ(MxReadHubState(&state), 1) << Cfg.ErrWord;
    return state;
  }
  TBytes Read(size_t n) {
    TBytes b(n);
    EXPECT_EQ(MxReadReply(static_cast<int>(n), b.data()), 1) << n;
    return b;
  }
  void Write(TBytes b) {
    EXPECT_EQ(MxXmitBlock(static_cast<int>(b.size()), b.data(), true, false, false), 1);
  }
  // A one-byte block is read the same way whatever it means, so the state reader also serves for
  // the answer to a command block and for count bytes.
  uint8_t ReadByte() {
    uint8_t b = 0;
    EXPECT_EQ(MxReadHubState(&b), 1);
    return b;
  }
  // START, then the command block of an engraving and the tables the controller asks for.
  int SendEngraving(uint32_t flags, int tables) {
    EXPECT_EQ(Command(CMD_PC_START), HS_SETUP);
    // The 8-byte request holds the flags at offset 0 and the command at offset 4. The state record
    // behind it must be read too, or its bytes would be taken for the answer to the GET.
    TBytes request(8);
    PutLe32(request.data(), flags);
    PutLe32(request.data() + 4, static_cast<int32_t>(MCMD_ENGRAVE));
    Write(request);
    Read(MX_STATE_SIZE);
    EXPECT_EQ(Command(CMD_PC_GET), HS_SETUP);
    Read(MX_STATE_SIZE);
    TBytes block(MCMD_BLOCK_SIZE);
    PutLe32(block.data(), flags);
    PutLe32(block.data() + 4, static_cast<int32_t>(MCMD_ENGRAVE));
    Write(block);
    const uint8_t answer = ReadByte();
    if (answer != MX_ACK) return answer;
    for (int n = 0; n < tables; ++n) {
      Write(TBytes(512, static_cast<uint8_t>(n + 1)));
      EXPECT_EQ(MxReadAck(), 1);
    }
    return answer;
  }

  // Members are destroyed from last to first: the controller, whose thread uses the clock, goes
  // before Clock and Home.
  TTempHome Home;
  TScaledClock Clock{8};
  TSimController Sim;
  TRsCfg Cfg{};
};

}  // namespace

TEST_F(SimControllerTest, EngravingRunsThroughTheWorkPlan) {
  Sim.With([](TSimModel& m) {
    // Two GETs use up the HS_WAIT step and one the HS_WORK step, so the fourth GET finds the plan
    // over and is answered HS_ERROR, with EndErr and EndDetail in the state record behind it.
    m.WorkPlan = {{HS_WAIT, 2}, {HS_WORK, 1}};
    m.EndErr = OE_ENDSW;
    m.EndDetail = 3;
  });
  ASSERT_EQ(SendEngraving(0, 1), MX_ACK);
  EXPECT_EQ(Command(CMD_PC_GET), HS_WAIT);
  EXPECT_EQ(Command(CMD_PC_GET), HS_WAIT);
  EXPECT_EQ(Command(CMD_PC_GET), HS_WORK);
  EXPECT_EQ(Command(CMD_PC_GET), HS_ERROR);
  const TMxState end = DecodeMxState(Read(MX_STATE_SIZE).data());
  EXPECT_EQ(end.Err, OE_ENDSW);
  EXPECT_EQ(end.Detail, 3);
  // The last reply can be read before the controller's thread has finished its exchange, so the
  // model is looked at only once it is idle.
  ASSERT_TRUE(Sim.WaitIdle());
  const TSimModel m = Sim.Snapshot();
  ASSERT_EQ(m.CmdBlocks.size(), 1u);
  EXPECT_EQ(GetLe32(m.CmdBlocks[0].data() + 4), MCMD_ENGRAVE);
  ASSERT_EQ(m.Tables.size(), 1u);
  EXPECT_EQ(m.Tables[0], TBytes(512, 1));
  // STOP and RESET bring it back to its main menu.
  EXPECT_EQ(Command(CMD_PC_RESET), HS_ERROR);
  EXPECT_EQ(Command(CMD_PC_VIEW), HS_READY);
}

TEST_F(SimControllerTest, TablesFollowTheTool) {
  struct {
    const char* Tool;
    uint32_t Flags;
    int LaserType;
    uint32_t BlockFlags;
    int Tables;
  } cases[] = {{"impact", 0, 0, 0, 1},
               {"CO2 laser", M_LASER, 0, 0, 2},
               {"diode laser", M_LASER, 1, 0, 1},
               {"surface-grid pass", M_LASER, 0, MC_MILLSCAN, 0}};
  for (const auto& c : cases) {
    Sim.With([&](TSimModel& m) {
      TSetupState s = m.SetupState();
      // M_LASER is cleared before the case's own flag goes in. LaserType then decides between one
      // and two tables, and MC_MILLSCAN in the block drops them even with the laser set.
      s.Flags = (s.Flags & ~M_LASER) | c.Flags;
      s.LaserType = c.LaserType;
      m.SetSetup(s);
      // Without this the tables would add up over the cases, 1 + 2 = 3 at the second.
      m.Tables.clear();
      m.HubState = HS_READY;
    });
    ASSERT_EQ(SendEngraving(c.BlockFlags, c.Tables), MX_ACK) << c.Tool;
    EXPECT_EQ(Command(CMD_PC_GET), HS_WAIT) << c.Tool;
    ASSERT_TRUE(Sim.WaitIdle());
    EXPECT_EQ(Sim.Snapshot().Tables.size(), static_cast<size_t>(c.Tables)) << c.Tool;
    // The default plan holds one GET of HS_WAIT, so the GET above used it up and the state waiting
    // for STOP is already HS_WORK.
    EXPECT_EQ(Command(CMD_PC_STOP), HS_WORK) << "the plan went on with the GET";
  }
}

TEST_F(SimControllerTest, RefusedBlockKeepsTheSetupState) {
  Sim.With([](TSimModel& m) { m.BlockAnswer = MX_NAK_BLOCK; });
  EXPECT_EQ(SendEngraving(0, 0), MX_NAK_BLOCK);
  EXPECT_EQ(Command(CMD_PC_VIEW), HS_SETUP);
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_TRUE(Sim.Snapshot().CmdBlocks.empty());
}

TEST_F(SimControllerTest, ResetAndTheRemoteMenu) {
  Sim.With([](TSimModel& m) {
    m.HubState = HS_WORK;
    m.RemoteInMenu = false;
  });
  EXPECT_EQ(Command(CMD_PC_RESET), HS_WORK);
  EXPECT_EQ(Command(CMD_PC_START), HS_DISABLE) << "START cannot begin outside the main menu";
  // A START that begins nothing still runs its exchange, 8 request bytes and a state record; both
  // are done here so that the next command does not meet leftovers.
  Write(TBytes(8));
  Read(MX_STATE_SIZE);
  Sim.With([](TSimModel& m) { m.RemoteInMenu = true; });
  EXPECT_EQ(Command(CMD_PC_RESET), HS_DISABLE);
  EXPECT_EQ(Command(CMD_PC_START), HS_SETUP);
}

TEST_F(SimControllerTest, AKeypadAwayFromItsMenuAnswersStartWithWaitUntilItIsBack) {
  Sim.With([](TSimModel& m) { m.KeypadAwayStarts = 2; });
  for (int start = 0; start < 3; ++start) {
    EXPECT_EQ(Command(CMD_PC_START), start < 2 ? HS_WAIT : HS_SETUP) << start;
    Write(TBytes(8));
    Read(MX_STATE_SIZE);
  }
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_EQ(Sim.Snapshot().KeypadAwayStarts, 0);
}

TEST_F(SimControllerTest, SetupWritesAreKeptAndReadBack) {
  TSetupState mine = Sim.Snapshot().SetupState();
  mine.StepY += 16;
  for (bool ignore : {false, true}) {
    Sim.With([&](TSimModel& m) { m.IgnoreSetupWrites = ignore; });
    EXPECT_EQ(Command(CMD_PC_WRSETUP), HS_READY);
    Read(MX_HEADER_SIZE);
    Read(SETUP_STATE_SIZE);
    // The inner call takes the count byte, 36 in the default model, and Read then takes that many
    // bytes.
    Read(ReadByte());  // controller info
    Read(ReadByte());  // controller text
    const TSetupBytes b = SerializeSetupState(mine);
    Write(TBytes(b.begin(), b.end()));
    // An ignored setup is acknowledged as well, so only the reading back below tells the two
    // writes apart.
    EXPECT_EQ(MxReadAck(), 1);
    Write(TBytes(MCMD_BLOCK_SIZE));
    EXPECT_EQ(MxReadAck(), 1);
    mine.StepY += 16;
  }
  EXPECT_EQ(Command(CMD_PC_RDSETUP), HS_READY);
  Read(MX_HEADER_SIZE);
  const TBytes back = Read(SETUP_STATE_SIZE);
  TSetupBytes bytes{};
  std::copy(back.begin(), back.end(), bytes.begin());
  const TSetupState read = DeserializeSetupState(bytes);
  // With S as the first StepY, S + 16 is written and kept, S + 32 is written and ignored, and mine
  // ends at S + 48; hence the 32 taken off.
  EXPECT_EQ(read.StepY, mine.StepY - 32) << "the first write was kept, the second ignored";
  EXPECT_EQ(static_cast<uint32_t>(read.Header), Sim.Snapshot().MachineId);
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_EQ(Sim.Snapshot().SetupWrites.size(), 2u);
}

TEST_F(SimControllerTest, GarbledCommandGetsNoAnswer) {
  const uint8_t cmd = CMD_PC_VIEW;
  // Flipping one bit makes the CRC wrong whatever the right value is. XmitData sends the two bytes
  // as they stand, where MxSendByte would add a matching CRC.
  TBytes raw = {cmd, static_cast<uint8_t>(GetCrc8(&cmd, 1) ^ 1)};
  EXPECT_EQ(XmitData(2, raw.data(), 1), 1);
  uint8_t state = 0;
  EXPECT_EQ(MxReadHubState(&state), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_TIMEOUT);
  ASSERT_TRUE(Sim.WaitIdle());
  const TSimModel m = Sim.Snapshot();
  ASSERT_EQ(m.Exchanges.size(), 1u);
  EXPECT_FALSE(m.Exchanges[0].Items[0].CrcOk);
  EXPECT_EQ(m.Exchanges[0].Items.size(), 1u);
}

TEST_F(SimControllerTest, ASilentControllerAnswersNothingAfterItsCommand) {
  Sim.With([](TSimModel& m) { m.SilentAfterCmd = CMD_PC_RESET; });
  EXPECT_EQ(Command(CMD_PC_RESET), HS_READY);
  ASSERT_TRUE(Sim.WaitIdle());
  uint8_t state = 0;
  // The line is still up, so sending succeeds and only the answer is missing: the error is a
  // time-out, and the unread VIEW does not show among the commands.
  EXPECT_EQ(MxSendByte(CMD_PC_VIEW), 1);
  EXPECT_EQ(MxReadHubState(&state), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_TIMEOUT);
  EXPECT_EQ(Sim.Snapshot().Commands(), std::vector<int>{CMD_PC_RESET});
}

TEST_F(SimControllerTest, ACablePluggedInAgainServesOnTheSamePath) {
  // The line holds the fixture's scaled clock while bytes wait, so the program's time-outs never
  // run out while the controller's thread waits for a processor.
  Sim.With([](TSimModel& m) {
    m.PullCableOnCmd = CMD_PC_VIEW;
    m.PlugBackAfterMs = 300;
  });
  EXPECT_EQ(Command(CMD_PC_VIEW), HS_READY);
  uint8_t header[MX_HEADER_SIZE] = {};
  EXPECT_EQ(MxReadReply(MX_HEADER_SIZE, header), 0);
  ASSERT_TRUE(Sim.WaitPluggedBack()) << "the cable never came back";
  EXPECT_EQ(Sim.Snapshot().PullCableOnCmd, 0) << "a cable is pulled once";
  RsReset();
  // Plugging in again does not revive the port opened before the pull; the channel has to be set
  // up anew to reach the controller.
  EXPECT_EQ(MxSendByte(CMD_PC_VIEW), 0) << "the old port stays dead";
  RsReset();
  ASSERT_EQ(ExInitRsChannel(), 1) << "the path leads to the controller again";
  EXPECT_EQ(Command(CMD_PC_VIEW), HS_READY);
  const TSimModel m = Sim.Snapshot();
  EXPECT_EQ(Read(MX_HEADER_SIZE), TBytes(m.Header.begin(), m.Header.end()));
}

TEST_F(SimControllerTest, ACablePluggedInAgainCanLeadToAnotherController) {
  Sim.With([](TSimModel& m) {
    m.PullCableOnCmd = CMD_PC_VIEW;
    m.PlugBackAfterMs = 300;
    m.PlugBackAs = [](TSimModel& other) {
      other.MachineId = 0x00654321;
      other.SetBoard(0, 1);
    };
  });
  EXPECT_EQ(Command(CMD_PC_VIEW), HS_READY);
  ASSERT_TRUE(Sim.WaitPluggedBack());
  RsReset();
  ASSERT_EQ(ExInitRsChannel(), 1);
  EXPECT_EQ(Command(CMD_PC_VIEW), HS_READY);
  const TSimModel m = Sim.Snapshot();
  EXPECT_EQ(Read(MX_HEADER_SIZE), TBytes(m.Header.begin(), m.Header.end()));
  EXPECT_EQ(GetLe32(Read(4).data()), 0x00654321);
  int board = -1;
  int drive = -1;
  GetHeaderBoard(m.Header.data(), board, drive);
  EXPECT_EQ(board, 0);
  EXPECT_EQ(drive, 1);
}

TEST_F(SimControllerTest, PulledCableHangsUpThePort) {
  // PlugBackAfterMs stays 0, so the cable stays out for the rest of the test.
  Sim.With([](TSimModel& m) { m.PullCableOnCmd = CMD_PC_VIEW; });
  EXPECT_EQ(Command(CMD_PC_VIEW), HS_READY);
  uint8_t header[MX_HEADER_SIZE] = {};
  EXPECT_EQ(MxReadReply(MX_HEADER_SIZE, header), 0);
  EXPECT_NE(Cfg.ErrWord, 0u);
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_TRUE(Sim.Snapshot().CableOut);
  RecoverRsError(false);
  EXPECT_EQ(MxSendByte(CMD_PC_VIEW), 0) << "nobody is on the line any more";
}
