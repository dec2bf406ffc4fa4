#pragma once
// Plays the user-interface thread's part of the communication-error handshake: when the work
// thread asks (RS-error pending) it shows the dialog, notes what the dialog is given to show,
// gives up (as Esc or the dialog's Stop button do) when told to, and closes the dialog once the
// request is withdrawn.

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "link/worker/work_thread.h"

class TRsErrDialogPlayer {
 public:
  // It looks at the handshake every period: a benchmark that measures the link's answers gives
  // a longer one, so that the player's wake-ups do not compete with the link's threads.
  explicit TRsErrDialogPlayer(bool giveUp,
                              std::chrono::microseconds period = std::chrono::microseconds(200))
      : GiveUp(giveUp), Period(period), Worker([this] { Run(); }) {}
  ~TRsErrDialogPlayer() {
    Ending = true;
    Worker.join();
    gWorkThread.Handshake.IsRsErrDlgShown = false;
  }
  TRsErrDialogPlayer(const TRsErrDialogPlayer&) = delete;
  TRsErrDialogPlayer& operator=(const TRsErrDialogPlayer&) = delete;

  // The dialog was shown this many times.
  int Shown() const { return ShownCount.load(); }
  // Every (status text, link error code) pair the dialog was given, in order, without repeats.
  std::vector<std::pair<int, uint32_t>> Seen() {
    std::lock_guard lock(SeenLock);
    return SeenTexts;
  }

 private:
  void Run() {
    TWorkThread& w = gWorkThread;
    while (!Ending) {
      if (w.Handshake.IsRsErrPending && !w.Handshake.IsRsErrDlgShown) {
        w.Handshake.IsRsErrDlgShown = true;
        ++ShownCount;
        if (GiveUp) w.Handshake.RsErrStopFlag = true;
      } else if (!w.Handshake.IsRsErrPending && w.Handshake.IsRsErrDlgShown) {
        Note();
        w.Handshake.IsRsErrDlgShown = false;
      }
      if (w.Handshake.IsRsErrDlgShown) Note();
      std::this_thread::sleep_for(Period);
    }
  }
  void Note() {
    TWorkThread& w = gWorkThread;
    std::pair<int, uint32_t> now;
    {
      std::lock_guard lock(w.WorkLock);
      now = {w.Handshake.RsErrDlgText.load(), w.Handshake.RsErrDlgCode.load()};
    }
    if (now.first == 0) return;
    std::lock_guard lock(SeenLock);
    if (SeenTexts.empty() || SeenTexts.back() != now) SeenTexts.push_back(now);
  }

  const bool GiveUp;
  const std::chrono::microseconds Period;
  std::atomic<bool> Ending{false};
  std::atomic<int> ShownCount{0};
  std::mutex SeenLock;
  std::vector<std::pair<int, uint32_t>> SeenTexts;
  std::thread Worker;
};
