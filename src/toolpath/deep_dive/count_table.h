#pragma once
// A small table of values and how often each came: the feed statistics and the line distances
// of the pass index. A value already held has its count raised, a new one takes the first
// free pair, and a value that finds no room is dropped.

#include <algorithm>
#include <cstdint>

struct TCountPair {
  int32_t Count = 0;
  int32_t Value = 0;
};

template <int N>
struct TCountTable {
  TCountPair Pairs[N];
  int Size = 0;

  // Adds one occurrence of v; answers true when v took a new pair.
  bool Add(int32_t v) {
    for (int i = 0; i < Size; ++i) {
      if (Pairs[i].Value == v) {
        ++Pairs[i].Count;
        return false;
      }
    }
    if (Size == N) return false;
    Pairs[Size++] = {1, v};
    return true;
  }
  // Largest count first; equal counts keep the order they came in.
  void SortByCount() {
    std::stable_sort(Pairs, Pairs + Size,
                     [](const TCountPair& a, const TCountPair& b) { return a.Count > b.Count; });
  }
};

using TFeedTable = TCountTable<8>;
using TDistanceTable = TCountTable<128>;

// The dominant line step of a distance table sorted by count (1/16000 mm): the one distance
// when there is one, else the mean of the leading distances within 0.95 of the first, which
// must hold at least 0.8 of all counts. 0 when no step dominates or it lies outside 1..48000.
int32_t PickLineStep(const TDistanceTable& table, double* mean = nullptr);
