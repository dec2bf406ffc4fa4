#include "raster/halftone/thread_chooser.h"

#include <algorithm>

TThreadChooser::TThreadChooser(int most) : Most(std::clamp(most, 1, MOST)), Current(Most) {}

bool TThreadChooser::IsFresh(int threads) const {
  return Speed[threads] > 0 && Stretches - When[threads] < kFresh;
}

void TThreadChooser::Done(int threads, double pixels, double seconds) {
  if (threads < 1 || threads > Most) return;
  if (seconds > 0 && pixels > 0) {
    // Half the new speed, half the ones before: threads that wait on each other now and then
    // lose a stretch to another program, and one such stretch must not decide.
    const double speed = pixels / seconds;
    Speed[threads] = IsFresh(threads) ? (Speed[threads] + speed) / 2 : speed;
    When[threads] = Stretches;
  }
  ++Stretches;
  // The count of the stretches before stays unless another is clearly faster.
  const int kept = Tried != 0 ? TriedFrom : threads;
  int best = IsFresh(kept) ? kept : threads;
  for (int k = 1; k <= Most; ++k) {
    // Fewer threads must be faster still: the speed of many varies from stretch to stretch
    // more than that of few, and a slow stretch is more often bad luck.
    const double margin = k > kept ? kClearlyFaster : k < kept ? kClearlyFasterWithFewer : 1;
    if (IsFresh(k) && Speed[k] > Speed[best] * margin) best = k;
  }
  if (Tried != 0) {
    // A count tried that lost cost a stretch at its speed: the next try waits longer.
    Wait = Tried == best ? kTryEvery : std::min(2 * Wait, kLongestWait);
    Tried = 0;
  }
  Current = best;
  if (Stretches != 1 && Stretches < NextTry) return;
  NextTry = Stretches + Wait;
  // Another count, the one measured longest ago: never measured first, fewest threads first.
  // The speed does not change evenly with the count: threads that wait on each other may all
  // be slower than one alone.
  int next = best;
  for (int k = 1; k <= Most; ++k) {
    if (k == best) continue;
    if (next == best || (Speed[next] > 0 && (Speed[k] == 0 || When[k] < When[next]))) next = k;
  }
  if (next == best) return;
  Tried = Current = next;
  TriedFrom = best;
}
