// G-code listing benchmark: the milling view of the program's window (offscreen) listing the
// reader benchmark's program (10 million lines unless told otherwise), read as File > Open reads
// it. Timed on the user's path, each a cold first run and the median of warm ones:
//   first listing  the listing given the toolpath (its first blocks loaded) and painted
//   page repaint   the whole page painted again
//   End, Home      the key, its blocks loaded and the page painted
//   thumb drag     the scroll bar's thumb dragged across the file in 200 steps, each painted
// Peak memory is the resident high-water mark over the listing's phases, beside the size of the
// two cached blocks. For comparison, tail prints the file's last page.
//
//   listing_bench [--lines N] [--runs R] [--dir FOLDER]

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "common/options/options_record.h"
#include "common/texts/numeric_locale.h"
#include "document/seams/mill_view_services.h"
#include "gcode_bench_program.h"
#include "shell/core_services.h"
#include "shell/ui/main_frame.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/model/toolpath.h"
#include "views/listing/listing.h"
#include "views/ui/kwelt_view.h"

namespace {

constexpr int kDragSteps = 200;

void Report(const char* what, double cold, const std::vector<double>& warm) {
  std::printf("%-26s cold %8.3f ms, warm median %8.3f ms, max %8.3f ms\n", what, cold * 1000,
              Median(warm) * 1000, *std::max_element(warm.begin(), warm.end()) * 1000);
}

template <class F>
void Time(const char* what, int runs, F&& work) {
  std::vector<double> warm;
  double cold = 0;
  for (int run = 0; run <= runs; ++run) {
    const TClock::time_point t0 = TClock::now();
    work(run);
    const double s = Seconds(t0, TClock::now());
    if (run == 0) cold = s;
    else warm.push_back(s);
  }
  Report(what, cold, warm);
}

void Press(CKweltView& view, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&view, &press);
  view.viewport()->repaint();
}

}  // namespace

int main(int argc, char** argv) {
  const TBenchArgs args = ReadBenchArgs(argc, argv, 10000000, 15);
  std::string dir = args.Dir;
  bool madeDir = false;
  if (!UseBenchHome(dir, "listing_bench", madeDir)) return 1;
  const std::string path = dir + "/bench.tap";
  if (!WriteBenchProgram(path, args.Lines)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  UseCNumericLocale();
  InstallCoreServices();
  {
    CMainFrame frame;
    frame.OnCreate();
    XOptions.Mode = MD_MILL;
    frame.resize(1400, 1000);
    frame.show();
    app.processEvents();
    CKweltView& view = *frame.GetMainView();
    view.resize(700, 900);
    view.SetListingFont(true, false);
    const TClock::time_point r0 = TClock::now();
    const int code = gToolpath.Read(OpenGCodeSource(path), path, false, false, 0, -1);
    if (code != 0) {
      std::fprintf(stderr, "read failed: code %d\n", code);
      return 1;
    }
    std::printf("program of %d lines read in %.2f s; view %d x %d\n", gToolpath.LineCount,
                Seconds(r0, TClock::now()), view.viewport()->width(), view.viewport()->height());
    const double before = ResidentMiB();
    ResetPeakMemory();
    Time("first listing", args.Runs, [&](int) {
      MillViewServices().RefreshListing(gToolpath.LineCount);
      view.viewport()->repaint();
    });
    std::printf("%d rows a page of %d pixels each\n", view.Listing().LinesPerPage, view.Listing().RowHeight);
    Time("page repaint", args.Runs, [&](int) { view.viewport()->repaint(); });
    // End and Home in turn, each timed alone.
    std::vector<double> ends, homes;
    double endCold = 0, homeCold = 0;
    for (int run = 0; run <= args.Runs; ++run) {
      TClock::time_point t0 = TClock::now();
      Press(view, Qt::Key_End);
      const double end = Seconds(t0, TClock::now());
      t0 = TClock::now();
      Press(view, Qt::Key_Home);
      const double home = Seconds(t0, TClock::now());
      if (run == 0) {
        endCold = end;
        homeCold = home;
      } else {
        ends.push_back(end);
        homes.push_back(home);
      }
    }
    Report("End", endCold, ends);
    Report("Home", homeCold, homes);
    QScrollBar* bar = view.verticalScrollBar();
    std::vector<double> steps;
    double cold = 0;
    for (int run = 0; run < 2; ++run) {
      bar->setSliderDown(true);
      for (int i = 0; i <= kDragSteps; ++i) {
        const TClock::time_point t0 = TClock::now();
        bar->setSliderPosition(static_cast<int>(static_cast<int64_t>(bar->maximum()) * i / kDragSteps));
        view.viewport()->repaint();
        const double s = Seconds(t0, TClock::now());
        if (run == 0) cold = std::max(cold, s);
        else steps.push_back(s);
      }
      bar->setSliderDown(false);
    }
    Report("thumb drag step (cold max)", cold, steps);
    std::printf("top line after the drag %d of %d\n", view.Listing().Top, gToolpath.LineCount);
    size_t cached = 0;
    for (const TLineBlock& b : gToolpath.ViewCache)
      cached += b.Text.size() + b.Words.size() * sizeof(TGWords) + b.Spans.size() * sizeof(TGSpan);
    std::printf("resident before the listing %.0f MiB, peak during it %.0f MiB; two cached blocks %.2f MiB\n",
                before, PeakMiB(), cached / 1048576.0);
    const TClock::time_point t0 = TClock::now();
    const std::string tail = "tail -n 60 '" + path + "' > /dev/null";
    if (std::system(tail.c_str()) == 0)
      std::printf("%-26s %8.3f ms\n", "tail -n 60 (outside tool)", Seconds(t0, TClock::now()) * 1000);
    gToolpath.Reset(true, false);
  }
  std::filesystem::remove(path);
  if (madeDir) std::filesystem::remove_all(dir);
  return 0;
}
