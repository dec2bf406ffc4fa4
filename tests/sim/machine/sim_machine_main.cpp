// A simulated machine to try the program against by hand: the simulated controller as one
// machine on a pseudo-terminal, registered as a COM port in the data folder of $HOME, so that
// the program started with the same HOME finds it under that number. A surface scan meets a
// tilted plane with a bump, a relief scan a dome. It runs until interrupted and then lists the
// commands the machine ran.
//
//   vorblen_sim_machine [port-number] [laser] [K31|K32|M31|M32] [setdif]
//     port 8 when none is given; "laser": the setup of a machine of board family M with the
//     laser head and distance sensor; a board name: the board the controller reports (K31, or M31
//     with "laser", when none is given), which a program set up for another board meets as
//     EXIT_BOARDDIF; "setdif": a setup block whose slow X speed differs from the defaults, which
//     a work command meets as EXIT_SETDIF.

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/files/data_folder.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"
#include "link/serial/com_ports.h"
#include "link/wire/mx_state.h"
#include "sim/sim_work_controller.h"

namespace {

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

}  // namespace

int main(int argc, char** argv) {
  const int port = argc > 1 ? std::atoi(argv[1]) : 8;
  bool laser = false, setDif = false;
  int board = 0, drive = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    int index = 0;
    while (index < N_BOARD_NAMES - 1 && arg != BoardNames[index]) ++index;
    if (arg == "laser")
      laser = true;
    else if (arg == "setdif")
      setDif = true;
    else if (index < N_BOARD_NAMES - 1)
      BoardIndexToIc(index, board, drive);
  }
  if (port < 1 || port > COM_PORT_LAST) {
    std::fprintf(stderr, "usage: %s [port-number 1..100] [laser] [K31|K32|M31|M32] [setdif]\n",
                 argv[0]);
    return 2;
  }
  TSimWorkController sim;
  if (!sim.Line().IsOpen()) {
    std::fprintf(stderr, "no pseudo-terminal could be made\n");
    return 1;
  }
  FindDataFolder();
  const std::string table = GetDataPath(COM_PORTS_FILE);
  TComPortTable ports = ReadComPortTable(table);
  ports[port] = sim.PortPath();
  if (!WriteComPortTable(table, ports)) {
    std::fprintf(stderr, "the port could not be registered in %s\n", table.c_str());
    return 1;
  }

  const bool named = board != 0 || drive != 0;
  // The laser head's machine is of board family M and has the laser distance sensor.
  if (laser && !named) board = 1;
  TOptions options;
  if (named) options.SetDefaults(board, drive);
  options.BoardIC = board;
  options.IsLaserEngrave = laser ? 1 : 0;
  if (laser) options.IsLaserScan = 1;
  if (setDif) options.VxSlow += 100;
  sim.With([&options, board, drive](TSimModel& m) {
    m.SetBoard(board, drive);
    m.TextCount = 3;
    m.TextBlock = {'M', '3', '2'};
    m.HubState = 6;
    // At rest somewhere on the table, the reference point known and a zero point held.
    m.State.X = 40000;
    m.State.Y = 24000;
    m.State.Z = -800;
    m.State.Flags = MXS_ABS_MODE | MXS_WPZ_WRITTEN;
    TSetupState setup = m.SetupState();
    LoadSetupFromOptions(setup, options);
    m.SetSetup(setup);
  });
  sim.StartMachine();
  // The workpiece surface a scan meets: a plane tilted along X and Y with a round bump, in Z
  // steps below the machine's top.
  sim.WithWork([](TSimWorkModel& w) {
    w.ScanSurface = [](int32_t x, int32_t y) {
      const double dx = (x - 40000) / 200.0, dy = (y - 24000) / 200.0;
      const double bump = dx * dx + dy * dy < 100.0 ? 20.0 - 0.2 * (dx * dx + dy * dy) : 0.0;
      return static_cast<int32_t>(-800 + (x - 40000) / 400 - (y - 24000) / 600 + bump);
    };
  });

  // The relief a relief scan meets: a dome of raw readings below 0 over the cells from where
  // the scan begins, and one cell the sensor cannot read.
  sim.WithWork([&options](TSimWorkModel& w) {
    w.ReliefMotorStepX = options.StepX >> GetAxisNibble(options.HStep, 0);
    w.ReliefMotorStepY = options.StepY >> GetAxisNibble(options.HStep, 1);
    w.ReliefSurface = [](int32_t col, int32_t row) -> int16_t {
      if (col == 20 && row == 12) return 32767;
      const double dx = (col - 25) / 25.0, dy = (row - 15) / 15.0;
      const double d2 = dx * dx + dy * dy;
      return static_cast<int16_t>(-500 + (d2 < 1.0 ? 300.0 * (1.0 - d2) : 0.0));
    };
  });

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::printf("COM%d = %s (in %s)\n", port, sim.PortPath().c_str(), table.c_str());
  std::fflush(stdout);
  while (!gStop) pause();

  const TSimWorkModel work = sim.WorkSnapshot();
  for (const TSimCommandRun& run : work.Runs)
    std::printf("command %d: %zu actions, %s, at %d %d %d\n", run.Kind, run.Actions.size(),
                run.Ended ? "ended" : "not ended", run.End.X, run.End.Y, run.End.Z);
  const TSimModel model = sim.Snapshot();
  std::printf("position %d %d %d, zero point %d %d %d, setup writes %zu\n", model.State.X,
              model.State.Y, model.State.Z, model.Wpz[0], model.Wpz[1], model.Wpz[2],
              model.SetupWrites.size());
  return 0;
}
