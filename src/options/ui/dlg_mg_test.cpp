/*
 * Runs the magnet test in a modal window on the shared engine gMgTest. OnStart checks the port and
 * the controller, builds the probe table and starts the probes; from then on OnTimer polls the
 * engine and feeds the readouts and the chart until OnStop ends the test. Running is true between
 * a successful start and the stop and decides which buttons are enabled. RunMagnetTest is the way
 * in and keeps the Remote panel closed while the window is open.
 */
#include "options/ui/dlg_mg_test.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/numbered_widget.h"
#include "common/units/units.h"
#include "link/mgtest/mg_probes.h"
#include "link/mgtest/mg_test_engine.h"
#include "link/modal/coord_info.h"
#include "link/modal/modal_mcmd.h"
#include "link/ports/mx_port_check.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "options/ui/mg_chart_view.h"
#include "work/frame/work_frame.h"
#include "work/monitor/work_monitor.h"

namespace {

constexpr int TEXT_PREPARING = 212;
constexpr int TEXT_NO_DATA = 225;
constexpr int TEXT_START_FAILED = 229;
// The level sensor's bits of the settings-difference word 2: a difference there does not keep
// the magnet test from running.
constexpr int SETDIF_LEVEL_WORD = 2;
constexpr int32_t SETDIF_LEVEL_BITS = 0x700000;

// Only the level sensor's settings differ from the controller's.
bool OnlyLevelSensorDiffers() {
  const auto& words = gWorkThread.Results.SetDifWords;
  for (int i = 0; i < static_cast<int>(words.size()); ++i) {
    // Only word 2 has bits 20 to 22 masked out: 0x100000 there counts as no other difference,
    // while 0x100001 leaves 1 and gives false.
    const int32_t other = i == SETDIF_LEVEL_WORD ? words[i] & ~SETDIF_LEVEL_BITS : words[i];
    if (other != 0) return false;
  }
  // The loop also passes when nothing differs at all, so the level bits themselves must be set.
  return (words[SETDIF_LEVEL_WORD] & SETDIF_LEVEL_BITS) != 0;
}

// Callers may drop the returned label, since UpdateReadouts finds it by its id. A null unit leaves
// the third column empty.
QLabel* ReadoutRow(QGridLayout* grid, QWidget* parent, int row, const char* name, int id,
                   const char* unit) {
  grid->addWidget(new QLabel(name, parent), row, 0);
  auto* value = Numbered(new QLabel(parent), id);
  value->setMinimumWidth(110);
  grid->addWidget(value, row, 1);
  if (unit) grid->addWidget(new QLabel(unit, parent), row, 2);
  return value;
}

}  // namespace

// The engine's status window: the status text of this window.
class TMgLabelStatus final : public IMgStatusWindow {
 public:
  // The label is borrowed: it belongs to the dialog, which deletes it as its child.
  explicit TMgLabelStatus(QLabel* label) : Label(label) {}
  std::string Text() const override { return Label->text().toStdString(); }
  void SetText(const std::string& text) override { Label->setText(QString::fromStdString(text)); }

 private:
  QLabel* Label;
};

CDlgMgTest::CDlgMgTest(QWidget* parent) : QDialog(parent) {
  Numbered(this, IDD_MG_TEST);
  setModal(true);
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  auto* column = new QVBoxLayout(this);
  Chart = new CMgChartView(this);
  column->addWidget(Chart, 1);
  Status = Numbered(new QLabel(this), IDC_MG_STATUS);
  Status->setWordWrap(true);
  // Room for two lines keeps the chart from changing height when a status text wraps.
  Status->setMinimumHeight(2 * Status->fontMetrics().height());
  column->addWidget(Status);

  auto* bottom = new QHBoxLayout;
  auto* readouts = new QGridLayout;
  ReadoutRow(readouts, this, 0, "Tcnt =", IDC_MG_TCNT, "ms");
  ReadoutRow(readouts, this, 1, "RS = ", IDC_MG_RS, nullptr);
  ReadoutRow(readouts, this, 2, "Am =", IDC_MG_AM, nullptr);
  ReadoutRow(readouts, this, 3, "A0 =", IDC_MG_A0, nullptr);
  ReadoutRow(readouts, this, 4, "D =", IDC_MG_D, nullptr);
  bottom->addLayout(readouts);
  Start = Numbered(new QPushButton("Start", this), IDC_MG_START);
  Stop = Numbered(new QPushButton("Stop", this), IDC_MG_STOP);
  bottom->addWidget(Start, 0, Qt::AlignBottom);
  bottom->addWidget(Stop, 0, Qt::AlignBottom);
  bottom->addStretch(1);
  Reset = Numbered(new QPushButton("Reset", this), IDC_MG_RESET);
  auto* exit = Numbered(new QPushButton("Exit", this), IDC_MG_EXIT);
  exit->setDefault(true);
  bottom->addWidget(Reset, 0, Qt::AlignBottom);
  bottom->addWidget(exit, 0, Qt::AlignBottom);
  column->addLayout(bottom);
  resize(720, 520);

  connect(Start, &QPushButton::clicked, this, &CDlgMgTest::OnStart);
  connect(Stop, &QPushButton::clicked, this, &CDlgMgTest::OnStop);
  connect(Reset, &QPushButton::clicked, this, &CDlgMgTest::OnReset);
  connect(exit, &QPushButton::clicked, this, &CDlgMgTest::reject);
  Timer.setInterval(MG_TIMER_MS);
  connect(&Timer, &QTimer::timeout, this, &CDlgMgTest::OnTimer);

  StatusSink = std::make_unique<TMgLabelStatus>(Status);
  // Attached before ApplyTest, so that the engine already has its status window when
  // ShowProbeStatus is called.
  gMgTest.StatusWindow = StatusSink.get();
  ApplyTest();
  UpdateButtons();
  if (XOptions.MgTestOpt.IsWinMaximized) setWindowState(windowState() | Qt::WindowMaximized);
}

// Covers a dialog destroyed without passing through done; otherwise Finish has already run and
// returns at once.
CDlgMgTest::~CDlgMgTest() { Finish(); }

void CDlgMgTest::ApplyTest() {
  setWindowTitle(QString::fromStdString(MgTestTitle(XOptions.MgTestOpt, gAmpScale.Scale)));
  gMgTest.ShowProbeStatus(0);
  Chart->ClearHistory();
}

void CDlgMgTest::UpdateButtons() {
  Start->setEnabled(!Running);
  Stop->setEnabled(Running);
  // Test 0 may be reset while it runs, which only clears the chart's history; the other tests have
  // to be stopped first.
  Reset->setEnabled(XOptions.MgTestOpt.CurMgTest == 0 || !Running);
}

void CDlgMgTest::UpdateReadouts() {
  // The count rises by one for each update that finds a nonzero word, however many bits are set in
  // it.
  if (const uint32_t errors = gMgTest.TakeErrorWord(); errors != 0) ++RsErrors;
  const TMgReadouts r = FormatMgReadouts(gMgTest.Low(), gMgTest.High(),
                                         gMgTest.TimePerSampleMs(), RsErrors, MgSensorScale());
  SetDlgItemTextIfChanged(this, IDC_MG_TCNT, QString::fromStdString(r.Tcnt));
  SetDlgItemTextIfChanged(this, IDC_MG_RS, QString::fromStdString(r.Rs));
  SetDlgItemTextIfChanged(this, IDC_MG_AM, QString::fromStdString(r.Am));
  SetDlgItemTextIfChanged(this, IDC_MG_A0, QString::fromStdString(r.A0));
  SetDlgItemTextIfChanged(this, IDC_MG_D, QString::fromStdString(r.D));
}

void CDlgMgTest::OnStart() {
  if (Running || !CheckMxPort(false)) return;
  TMgTest& t = gMgTest;
  // Dropped before the machine commands, so that an early return below leaves no probes of the
  // previous run.
  t.Probes.clear();
  t.CurProbe = -1;
  Chart->ClearHistory();
  t.ShowProbeStatus(TEXT_PREPARING);
  if (!DoMCoordInfo(MINF_RDPOS, MODAL_SHOW_ERROR | MODAL_MAGNET_CHECK | MODAL_MAGNET_WARN,
                    MX_PORT_OF_OPTIONS, -1)) {
    // A settings difference is the only failure the test may survive, and only when it is confined
    // to the level sensor. Any other failure returns with the window still open, while a further
    // difference closes the window.
    if (gWorkThread.Results.MCmdExitCode != EXIT_SETDIF) return;
    if (!OnlyLevelSensorDiffers()) {
      reject();
      return;
    }
  }
  if (XOptions.MgTestOpt.CurMgTest == 0) {
    // The window shows a weak magnet itself: the controller is not to stop on it.
    gWorkThread.Command.IsMgTestCheck = true;
    DoModalMCmd(MCMD_MGCHECK, MODAL_SHOW_ERROR | MODAL_ESC_REMOTE, MX_PORT_OF_OPTIONS, -1);
    // The flag is meant for this one command; left set, it would also apply to later ones.
    gWorkThread.Command.IsMgTestCheck = false;
  }
  t.BuildProbeTable();
  DoProbes(true);
  if (t.IsCmdFailed) {
    ErrorWinId(TEXT_START_FAILED, STR_CAPTION_ERROR);
    return;
  }
  // An acquisition that ended before a sample came: the controller sends nothing.
  if (t.IsIdle() && t.IsNoData()) {
    ErrorWinId(TEXT_NO_DATA, STR_CAPTION_ERROR);
    return;
  }
  // Set only after both failure checks, so a start that failed leaves the timer off and the Start
  // button enabled.
  Running = true;
  Timer.start();
  UpdateButtons();
}

void CDlgMgTest::OnStop() {
  if (!Running) return;
  // Cleared first, so a later call, such as the one from Finish, returns at the guard instead of
  // stopping the engine twice.
  Running = false;
  Timer.stop();
  gMgTest.Stop(true);
  Status->setText(QString());
  UpdateButtons();
}

void CDlgMgTest::OnReset() {
  TMgTest& t = gMgTest;
  // An idle engine is reset completely, with its probes, ring, title and chart. While it runs the
  // ring is still in use, so at most the chart's history is cleared.
  if (t.IsIdle()) {
    t.Probes.clear();
    t.CurProbe = -1;
    t.FreeRing();
    ApplyTest();
  } else if (XOptions.MgTestOpt.CurMgTest == 0) {
    Chart->ClearHistory();
  }
  UpdateButtons();
}

void CDlgMgTest::OnTimer() {
  // A machine command of this window is still under way.
  if (gWorkThread.Flags.IsModal) return;
  TMgTest& t = gMgTest;
  const TMgTestOpt& o = XOptions.MgTestOpt;
  if (!t.IsIdle()) {
    if (DoProbes(false)) {
      UpdateReadouts();
      // The chart gets points only in test 0, with IsOscView off and after settling, so the
      // history is free of values from the settling time.
      if (o.CurMgTest == 0 && !o.IsOscView && !t.IsSettling()) {
        Chart->AddPoint(MgMagnitude(t.Low(), t.High(), MgSensorScale()));
      }
    }
  } else if (o.CurMgTest == 1 || o.CurMgTest == 2) {
    if (DoProbes(false)) {
      // CurProbe equal to the table's size means that the last probe is done: with 5 probes, 0 to
      // 4 refresh the readouts and 5 stops the test.
      if (t.CurProbe < static_cast<int>(t.Probes.size()))
        UpdateReadouts();
      else
        OnStop();
    }
  }
  // The modal window holds off the main frame's idle pass, whose work display would go still;
  // the poll itself leaves it alone while the remote keyboard runs.
  PollWorkStatus(false);
}

// Exit, Esc and the close box all come here through reject, so the test is ended before exec
// returns.
void CDlgMgTest::done(int result) {
  Finish();
  QDialog::done(result);
}

void CDlgMgTest::Finish() {
  // Called from both done and the destructor; the flag keeps the second call from storing the
  // window state again or touching the engine.
  if (Finished) return;
  Finished = true;
  XOptions.MgTestOpt.IsWinMaximized = isMaximized() ? 1 : 0;
  OnStop();
  // The ring goes only with the thread that writes it.
  if (gMgTest.IsIdle() || gMgTest.Stop(true)) gMgTest.FreeRing();
  // The engine outlives the dialog, and its pointer would otherwise lead to the destroyed status
  // object.
  gMgTest.StatusWindow = nullptr;
}

void RunMagnetTest(QWidget* parent) {
  if (XOptions.IsLaserEngrave) return;
  // The test drives the link itself: the Remote panel's thread must not.
  const bool remote = WorkFrame().IsRemotePanelOpen();
  // Closed before the dialog is built, and remembered so that a panel that was not open is not
  // opened afterwards.
  if (remote) WorkFrame().CloseRemotePanel();
  {
    // The inner block destroys the dialog, and with it ends the test, before the panel and its
    // thread come back.
    CDlgMgTest dialog(parent);
    dialog.exec();
  }
  // Checked again because the panel may have been opened in the meantime.
  if (remote && !WorkFrame().IsRemotePanelOpen()) WorkFrame().ShowToolDlg(PANEL_REMOTE);
}
