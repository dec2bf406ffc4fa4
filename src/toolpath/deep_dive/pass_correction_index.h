#pragma once
// The line index of the line-pass correction: the groups of line dives on consecutive source
// lines, each as a start pair (its first dive, its line) and an end pair (its last dive, the
// line after it), in a mapped working file ("lidx.kwv" in the data folder). Groups close
// enough to be cut as one stretch are joined: their end and start pairs carry join marks and
// are no boundaries.

#include <string>

#include "common/files/map_array.h"
#include "toolpath/deep_dive/dive_records.h"

class TDeepDive;
class TToolpath;

class TPassCorrectionIndex {
 public:
  TPassCorrectionIndex();
  // Closes the store deleting its file.
  ~TPassCorrectionIndex();
  TPassCorrectionIndex(const TPassCorrectionIndex&) = delete;
  TPassCorrectionIndex& operator=(const TPassCorrectionIndex&) = delete;

  // The pairs of the dive list's line dives, then the joins; false when the store fails.
  bool Build(TDeepDive& dd, TToolpath& tp);
  int Count() const { return Store.Raw().IsReadMode() ? Store.Count() : 0; }
  // Pair i; a zero pair outside the store.
  TLineIdx Pair(int i);
  int Line(int i) { return static_cast<int>(Pair(i).Line & LIDX_LINE_MASK); }
  // The next pair after q without a join mark (at an even position when evenOnly); -1 none.
  int NextBoundary(int q, bool evenOnly);

 private:
  bool WritePairs(TDeepDive& dd, TToolpath& tp);
  void Join(TDeepDive& dd, TToolpath& tp);
  TMapArrayOf<TLineIdx> Store;
  std::string Path;
};

// The next command after cmd that is not special (the command count when none).
int NextMoveCmd(TToolpath& tp, int cmd);
