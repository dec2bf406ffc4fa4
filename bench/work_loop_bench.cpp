// Work-loop benchmark: a raster engraving of many rows run through the real work thread
// against the simulated controller over its pseudo-terminal, at full speed (no poll period
// between the controller's requests). For every data request the controller made it measures
// the time from the request going out to the last byte of the PC's answer (the action, its
// data and the packed row, each acknowledged), and reports the median, the 99th percentile and
// the worst. The wire itself would need about 6 ms for a 76-byte block at 125000 baud: the PC
// keeps the machine fed when its answers stay well below that.
//
// The simulated controller stands for the machine's own processor, which the PC's scheduler
// never delays: its thread runs at real-time priority where the system allows it (it inherits
// the main thread's for the moment it is started), so that the figures are the PC's answer and
// the kernel's path to the port, not the stand-in waiting for a CPU. The line says whether it
// got it ("sim rt yes/no"). The bench itself stays out of the way: its main thread and the user
// who gives up on a link error look at the run only every few milliseconds, not thousands of
// times a second beside the link's threads.
//
//   work_loop_bench [--rows N] [--width W] [--runs R]

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "link/wire/mx_codes.h"
#include "link/wire/work_loop_data.h"
#include "link/rs_err_dialog_player.h"
#include "link/serial/com_ports.h"
#include "link/usb/usb_link.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "link/worker/work_thread_wait.h"
#include "shell/core_services.h"
#include "sim/sim_work_controller.h"
#include "support/raster_job.h"
#include "support/temp_home.h"

namespace {

constexpr int kPort = 7;
// How often the main thread and the user look at the run: the run takes a few seconds, and a
// look more often would be a load of the bench's own beside the link's threads.
constexpr std::chrono::milliseconds kLookPeriod{5};

struct TRunFigures {
  double Seconds = 0;
  size_t Requests = 0;
  double MedianUs = 0, P99Us = 0, MaxUs = 0;
  int ExitCode = 0;
  bool Whole = false;
};

// The machine's one-minute load average: the answers wait for the pseudo-terminal's kernel
// work, which a loaded machine delays, so the figures mean little without it.
double LoadAverage() {
  double load = -1;
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = -1;
    std::fclose(f);
  }
  return load;
}

// Starts the simulated controller with real-time priority where the system allows it: its
// thread inherits the main thread's scheduling, which goes back to normal once it is started.
struct TSimAtMachinePriority {
  TSimAtMachinePriority() {
    sched_param rt{};
    rt.sched_priority = sched_get_priority_min(SCHED_FIFO);
    RealTime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &rt) == 0;
  }
  void Restore() const {
    if (!RealTime) return;
    sched_param normal{};
    pthread_setschedparam(pthread_self(), SCHED_OTHER, &normal);
  }
  bool RealTime = false;
};

double Percentile(std::vector<int64_t> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  return static_cast<double>(v[i]) / 1000.0;
}

TRunFigures RunOnce(TSimWorkController& sim, TRasterJob& job) {
  TRunFigures f;
  gWorkThread.Reset();
  job.Attach(gWorkThread, XOptions);
  sim.StartRasterRun();
  // A link error is put to a user who gives up at once: the run fails instead of waiting.
  TRsErrDialogPlayer user(true, kLookPeriod);
  const auto start = std::chrono::steady_clock::now();
  if (!StartWorkThread(MCMD_ENGRAVE)) return f;
  // Full speed: the controller's next request is taken at once.
  gWorkThread.Link.PollPeriodMs = 0;
  while (IsWorkThreadBusy(true, false)) std::this_thread::sleep_for(kLookPeriod);
  JoinWorkThread();
  sim.WaitIdle();
  f.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  f.ExitCode = gWorkThread.Results.MCmdExitCode;
  std::vector<int64_t> answers;
  int32_t next = 1;
  bool inOrder = true;
  for (const TSimAction& a : sim.WorkSnapshot().Actions) {
    answers.push_back(a.AnswerNs);
    if (a.Act == ACT_NULL) continue;
    inOrder = inOrder && a.Data.Frame == next;
    ++next;
  }
  f.Whole = inOrder && next == static_cast<int32_t>(job.Frames().size());
  f.Requests = answers.size();
  f.MedianUs = Percentile(answers, 0.5);
  f.P99Us = Percentile(answers, 0.99);
  f.MaxUs = Percentile(answers, 1.0);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  int rows = 10000, width = 1000, runs = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rows" && i + 1 < argc)
      rows = std::atoi(argv[++i]);
    else if (a == "--width" && i + 1 < argc)
      width = std::atoi(argv[++i]);
    else if (a == "--runs" && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr, "usage: %s [--rows N] [--width W] [--runs R]\n", argv[0]);
      return 2;
    }
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  TTempHome home;
  InstallCoreServices();
  InitMxUsb();
  XOptions = TOptions();
  XOptions.MxPort = kPort;
  const TSimAtMachinePriority simPriority;
  TSimWorkController sim;
  simPriority.Restore();
  std::ofstream(GetDataPath(COM_PORTS_FILE), std::ios::app)
      << "COM" << kPort << " = " << sim.PortPath() << "\r\n";
  TRasterJob job;
  job.Build(width, rows);
  std::printf("raster job: %d rows of %d pixels, %zu frames; %d runs (the first cold); sim rt %s\n",
              rows, width, job.Frames().size(), runs, simPriority.RealTime ? "yes" : "no");
  std::printf("%4s %9s %9s %11s %11s %11s %6s %6s %6s\n", "run", "seconds", "requests",
              "median us", "p99 us", "worst us", "exit", "whole", "load");
  int failed = 0;
  for (int r = 0; r < runs; ++r) {
    const double load = LoadAverage();
    const TRunFigures f = RunOnce(sim, job);
    std::printf("%4d %9.2f %9zu %11.1f %11.1f %11.1f %6d %6s %6.1f\n", r + 1, f.Seconds,
                f.Requests, f.MedianUs, f.P99Us, f.MaxUs, f.ExitCode, f.Whole ? "yes" : "NO", load);
    failed += f.ExitCode != EXIT_DONE || !f.Whole;
  }
  return failed ? 1 : 0;
}
