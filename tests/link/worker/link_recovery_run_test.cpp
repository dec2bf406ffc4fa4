// Whole commands on the real work thread when the line fails under them: a controller whose
// cable is pulled in the middle of INFO and plugged in again, another machine found on the path
// when it comes back, one that stays away, and one of another version whose reply is cut short
// at its header.

#include <time.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "link/exchange/mx_protocol.h"
#include "link/work_run_fixture.h"
#include "link/modal/modal_mcmd.h"

namespace {

using LinkRecoveryRunTest = TWorkRunFixture<4>;

// The recovery's pause between two tries (clock ms).
constexpr uint32_t kTryPauseMs = 300;

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// CPU time of the whole process, in ms.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

TEST_F(LinkRecoveryRunTest, AControllerPluggedInAgainDuringInfoIsFoundOnItsPath) {
  StartLog();
  constexpr uint32_t kAwayMs = 2000;
  Sim.With([](TSimModel& m) {
    m.PullCableOnCmd = CMD_PC_INFO;
    m.PlugBackAfterMs = kAwayMs;
  });
  const uint32_t start = Clock.TickMs();
  EXPECT_EQ(DoModalMCmd(MCMD_INFO, 0, -1, 10000), 1);
  const uint32_t took = Clock.TickMs() - start;
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  EXPECT_EQ(gWorkThread.CoordInfo.IsMInf_Ready, 1);
  // Found within the error time, or the command would have ended with the link error.
  EXPECT_GE(took, kAwayMs);

  const std::string log = LogText();
  const size_t errors = Count(log, "RS error: ");
  EXPECT_GE(errors, 2u) << log;
  EXPECT_LE(errors, took / kTryPauseMs + 2) << "a pause between tries" << log;
  EXPECT_EQ(Count(log, "RecoverRsError(): ForceMxRecUsbOn=0\n"), errors) << "one line per try";
  EXPECT_NE(log.find("MCmdExitCode=EXIT_DONE (1)"), std::string::npos) << log;
  ASSERT_TRUE(Sim.WaitIdle());
  int infos = 0;
  for (int cmd : Sim.Snapshot().Commands()) infos += cmd == CMD_PC_INFO;
  EXPECT_EQ(infos, 2) << "the one cut short, and the one after the cable came back";
}

// Another machine on the path the cable came back to: its id, its board or its firmware's
// version letter differs from those of the machine the command began with.
TEST_F(LinkRecoveryRunTest, AnotherMachinePluggedInDuringInfoEndsItWithTheLinkError) {
  const std::vector<std::pair<const char*, std::function<void(TSimModel&)>>> others = {
      {"machine id", [](TSimModel& m) { m.MachineId = 0x00654321; }},
      {"board", [](TSimModel& m) { m.SetBoard(0, 2); }},
      {"version letter", [](TSimModel& m) { m.Header[1] = 'B'; }},
  };
  StartLog();
  const TSimModel own = Sim.Snapshot();
  size_t ended = 0;
  for (const auto& [what, other] : others) {
    SCOPED_TRACE(what);
    Sim.With([&other, &own](TSimModel& m) {
      m.Header = own.Header;
      m.MachineId = own.MachineId;
      m.Exchanges.clear();
      m.PullCableOnCmd = CMD_PC_INFO;
      m.PlugBackAfterMs = 1000;
      m.PlugBackAs = other;
    });
    EXPECT_EQ(DoModalMCmd(MCMD_INFO, 0, -1, 10000), 0);
    EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_RSERR);
    EXPECT_EQ(gWorkThread.CoordInfo.IsMInf_Ready, 0);
    EXPECT_FALSE(gWorkThread.Results.IsSetupReady);
    EXPECT_EQ(XOptions.SetupHeader, static_cast<int32_t>(own.MachineId))
        << "nothing of the other machine is kept";

    const std::string log = LogText();
    EXPECT_EQ(Count(log, "Another machine answers on the port opened again"), ++ended) << log;
    EXPECT_EQ(Count(log, "MCmdExitCode=EXIT_RSERR (5)"), ended) << log;
    ASSERT_TRUE(Sim.WaitIdle());
    const std::vector<int> commands = Sim.Snapshot().Commands();
    const auto pulled = std::find(commands.begin(), commands.end(), CMD_PC_INFO);
    ASSERT_NE(pulled, commands.end());
    EXPECT_EQ(std::vector<int>(pulled + 1, commands.end()), std::vector<int>{CMD_PC_VIEW})
        << "the machine on the path is only asked who it is";
  }
}

TEST_F(LinkRecoveryRunTest, AControllerThatStaysAwayEndsTheCommandAfterTheErrorTime) {
  StartLog();
  Sim.With([](TSimModel& m) { m.PullCableOnCmd = CMD_PC_INFO; });
  constexpr int kErrorTimeMs = 3000;
  const uint32_t start = Clock.TickMs();
  const double cpuStart = ProcessCpuMs();
  const auto wallStart = std::chrono::steady_clock::now();
  EXPECT_EQ(DoModalMCmd(MCMD_INFO, 0, -1, kErrorTimeMs), 0);
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart)
          .count();
  const double cpuMs = ProcessCpuMs() - cpuStart;
  const uint32_t took = Clock.TickMs() - start;
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_RSERR);
  // Before INFO the thread settles twice for 500 ms; the error time counts from the first error.
  EXPECT_GE(took, static_cast<uint32_t>(kErrorTimeMs));
  EXPECT_LT(cpuMs, wallMs / 2) << "no core kept busy while the device is away";

  const std::string log = LogText();
  const size_t errors = Count(log, "RS error: ");
  const size_t restarts = Count(log, "RecoverRsError(): ForceMxRecUsbOn=0\n");
  EXPECT_GE(errors, 3u) << log;
  EXPECT_LE(errors, took / kTryPauseMs + 2) << "a pause between tries" << log;
  // Every try but the last few has its restart: once the user gave up, INFO still makes the
  // rest of its own tries, one poll period apart, without one.
  EXPECT_LE(errors, restarts + static_cast<size_t>(gWorkThread.Link.InfoTries.load()))
      << "one line per try" << log;
  EXPECT_NE(log.find("MCmdExitCode=EXIT_RSERR (5)"), std::string::npos) << log;
  EXPECT_EQ(DoneRsChannel(), 0) << "the thread closed the link";
}

TEST_F(LinkRecoveryRunTest, AnotherVersionEndsWithVerdifAndNoCrcErrorFromTheRestOfTheReply) {
  StartLog();
  Sim.With([](TSimModel& m) { m.Header[4] = 0x31; });  // setup size 561
  EXPECT_EQ(DoModalMCmd(MCMD_INFO, 0, -1, 0), 0);
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_VERDIF);
  const std::string log = LogText();
  EXPECT_NE(log.find("MCmdExitCode=EXIT_VERDIF (11)"), std::string::npos) << log;
  EXPECT_EQ(Count(log, "BADCRC"), 0u) << log;
  EXPECT_EQ(Count(log, "Wrong CRC"), 0u) << log;
  EXPECT_EQ(Count(log, "RS error"), 0u) << log;
  ASSERT_TRUE(Sim.WaitIdle());
  // INFO asks three times; every VIEW found the controller waiting for a command.
  EXPECT_EQ(Sim.Snapshot().Commands(), (std::vector<int>{CMD_PC_VIEW, CMD_PC_VIEW, CMD_PC_VIEW}));
}
