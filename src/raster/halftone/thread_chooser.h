#pragma once
// How many threads the next stretch of rows of an error diffusion takes. Rows worked side by side
// each wait on the rows below: while another program holds the processors, a thread that loses
// its processor holds up the rows after its own once the other threads have worked what they
// can, and fewer threads, or one, may get further. So the count follows the speed that the
// stretches before reached with each count: it changes when another measured lately was clearly
// faster, and now and then another is tried to learn whether it has become faster.
// The dots do not depend on it.

#include <array>

class TThreadChooser {
 public:
  static constexpr int MOST = 8;

  // Counts 1 .. most (at most MOST); the first stretch takes most.
  explicit TThreadChooser(int most);

  // The count for the next stretch.
  int Next() const { return Current; }
  // A stretch of pixels took seconds with threads.
  void Done(int threads, double pixels, double seconds);

 private:
  // A speed measured this many stretches ago or longer is not trusted: the speeds change with
  // what else runs.
  static constexpr int kFresh = 8;
  // Another count replaces the one in use when its speed is this much higher, fewer threads
  // when theirs is higher by the second.
  static constexpr double kClearlyFaster = 1.25;
  static constexpr double kClearlyFasterWithFewer = 1.5;
  // After the first stretch, and then every this many, one tries another count; each try that
  // loses doubles the wait, up to the longest.
  static constexpr int kTryEvery = 8;
  static constexpr int kLongestWait = 16;

  bool IsFresh(int threads) const;

  int Most;
  int Current;
  int Stretches = 0;
  int Wait = kTryEvery;
  int NextTry = kTryEvery;
  // The count being tried, 0 when none is, and the one in use before it.
  int Tried = 0;
  int TriedFrom = 0;
  std::array<double, MOST + 1> Speed{};  // pixels a second by count; 0 none measured
  std::array<int, MOST + 1> When{};      // the stretch it was measured in
};
