// The idle window: the program's window started as the program starts it (on the X server of
// DISPLAY, else on Qt's offscreen platform) stands idle, and each run reports the processor time
// it took per second of idling, and per second the questions to the system clipboard and the
// timer events the window's thread handled. The clipboard is counted through its seam, the
// timer events through an application event filter; the window's own code is untouched.
//
// With "--follow 0" the window asks as it did before it followed changes: the clipboard's
// services say they cannot tell its changes, and no folder watch keeps the file facts.
//
//   idle_window_bench [--runs R] [--seconds S] [--mode 0|1|2] [--follow 0|1] [--dir HOME]

#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/files/file_presence.h"
#include "common/texts/numeric_locale.h"
#include "document/clipboard/clipboard_services.h"
#include "shell/ui/kwelt_app.h"

namespace {

// The system clipboard's services with every question counted.
class TCountingClipboard final : public IClipboardServices {
 public:
  TCountingClipboard(IClipboardServices& real, bool follow) : Real(real), Follow(follow) {}
  bool Empty() override { return Real.Empty(); }
  bool Put(std::vector<TClipItem> items) override { return Real.Put(std::move(items)); }
  bool HasFormat(const std::string& mime) override {
    ++Questions;
    return Real.HasFormat(mime);
  }
  bool Get(const std::string& mime, std::vector<uint8_t>& bytes) override {
    ++Questions;
    return Real.Get(mime, bytes);
  }
  bool HasPicture() override {
    ++Questions;
    return Real.HasPicture();
  }
  TClipPicture GetPicture(std::vector<uint8_t>& bmpFile) override {
    ++Questions;
    return Real.GetPicture(bmpFile);
  }
  int64_t ChangeCount() override { return Follow ? Real.ChangeCount() : -1; }

  long Questions = 0;

 private:
  IClipboardServices& Real;
  bool Follow;
};

class TTimerCounter final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Timer) ++Timers;
    return QObject::eventFilter(watched, event);
  }
  long Timers = 0;
};

double CpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void RunEvents(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

}  // namespace

int main(int argc, char** argv) {
  TBenchArgs args = ReadBenchArgs(argc, argv, 0, 5);
  int seconds = 4;
  int mode = 0;
  bool follow = true;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--seconds") seconds = std::atoi(argv[i + 1]);
    if (std::string(argv[i]) == "--mode") mode = std::atoi(argv[i + 1]);
    if (std::string(argv[i]) == "--follow") follow = std::atoi(argv[i + 1]) != 0;
  }
  bool madeDir = false;
  if (!UseBenchHome(args.Dir, "idle_window_bench", madeDir)) return 1;
  std::filesystem::create_directories(args.Dir + "/vorblen");
  std::ofstream(args.Dir + "/vorblen/cfg122a1.kwv")
      << "Mode = " << mode << "\nEnableComPorts = 1\nMxPort = 8\n";
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  UseCNumericLocale();
  // The start-up's questions about a fresh configuration are answered by Escape.
  QTimer closer;
  int closed = 0;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      modal->close();
      ++closed;
    }
  });
  closer.start(50);
  CKweltApp kwelt;
  if (!kwelt.InitInstance({})) {
    std::fprintf(stderr, "the window did not start\n");
    return 1;
  }
  // The window settles: first show, panels, the first idle passes.
  RunEvents(3000);
  closer.stop();
  std::printf("platform %s, mode %d, following changes %d, %d start-up questions closed, load %s\n",
              qPrintable(QGuiApplication::platformName()), mode, follow ? 1 : 0, closed,
              LoadAverage().c_str());

  IClipboardServices* real = gClipboardServices;
  TCountingClipboard counting(ClipboardServices(), follow);
  gClipboardServices = &counting;
  IFolderWatch* watch = gFolderWatch;
  if (!follow) gFolderWatch = nullptr;
  TTimerCounter timers;
  app.installEventFilter(&timers);
  std::vector<double> cpu, mainCpu, clip, ticks;
  for (int run = 0; run < args.Runs; ++run) {
    counting.Questions = 0;
    timers.Timers = 0;
    const double p0 = CpuSeconds(RUSAGE_SELF), t0 = CpuSeconds(RUSAGE_THREAD);
    const TClock::time_point w0 = TClock::now();
    RunEvents(seconds * 1000);
    const double wall = Seconds(w0, TClock::now());
    cpu.push_back(100 * (CpuSeconds(RUSAGE_SELF) - p0) / wall);
    mainCpu.push_back(100 * (CpuSeconds(RUSAGE_THREAD) - t0) / wall);
    clip.push_back(counting.Questions / wall);
    ticks.push_back(timers.Timers / wall);
    std::printf("run %d: %.2f %% of a core (window thread %.2f %%), %.1f clipboard questions/s, "
                "%.1f timer events/s\n",
                run + 1, cpu.back(), mainCpu.back(), clip.back(), ticks.back());
  }
  std::printf("median: %.2f %% of a core (window thread %.2f %%), %.1f clipboard questions/s, "
              "%.1f timer events/s\n",
              Median(cpu), Median(mainCpu), Median(clip), Median(ticks));
  app.removeEventFilter(&timers);
  gClipboardServices = real;
  gFolderWatch = watch;
  const int code = kwelt.ExitInstance(0);
  if (madeDir && !args.Keep) std::filesystem::remove_all(args.Dir);
  return code;
}
