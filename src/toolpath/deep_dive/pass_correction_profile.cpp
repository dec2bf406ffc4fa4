/*
 * Builds the height profile of one stretch and writes it as passes that step down to the final
 * depth. Vertices arrive with a FinalZ and reference points with an UpperZ, 0 standing for a value
 * not yet known. MergeProfile must run first, as FillProfile needs points sorted by X with no X
 * repeated; the pass count and the thinning then work on filled points. WriteZPass is called for k
 * = 1 to n with one shared state, so the opening words appear once per stretch.
 */
#include "toolpath/deep_dive/pass_correction_profile.h"

#include <algorithm>
#include <string>

#include "common/math/rounding.h"
#include "toolpath/writer/program_text.h"

namespace {

// Points closer in X than this (micrometres) are one point to the passes.
constexpr int32_t kThinX = 24;
// The pass count stays below this.
constexpr int kMaxPasses = 200;

// The value at x on the line through (xa, va) and (xb, vb), rounded half away from zero.
int32_t Interpolate(int32_t x, int32_t xa, int64_t va, int32_t xb, int64_t vb) {
  // xa and xb must differ. At x = 25 between (0, 0) and (100, -200) the result is -50.
  return static_cast<int32_t>(
      va + RoundToInt(static_cast<double>(vb - va) * (int64_t{x} - xa) / (int64_t{xb} - xa)));
}

}  // namespace

bool CompareXZ01ByX(const TXZ01& a, const TXZ01& b) { return a.X < b.X; }

void MergeProfile(std::vector<TXZ01>& points) {
  // The stable sort keeps points of equal X in the order they were added.
  std::stable_sort(points.begin(), points.end(), CompareXZ01ByX);
  size_t l = 1;
  while (l < points.size()) {
    TXZ01& a = points[l - 1];
    TXZ01& b = points[l];
    if (a.X != b.X) {
      ++l;
      continue;
    }
    size_t gone;
    if (a.Vertex && b.Vertex) {
      // The deeper of two vertices stays: -800 wins over -500. Two reference points are settled
      // the same way by UpperZ.
      gone = a.FinalZ < b.FinalZ ? l : l - 1;
    } else if (!a.Vertex && !b.Vertex) {
      gone = a.UpperZ < b.UpperZ ? l : l - 1;
    } else if (b.Vertex) {
      b.UpperZ = a.UpperZ;
      gone = l - 1;
    } else {
      b.FinalZ = a.FinalZ;
      b.Y = a.Y;
      b.Vertex = a.Vertex;
      gone = l - 1;
    }
    // l does not move, so the survivor is compared with the next point and a longer run of equal X
    // also shrinks to one.
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(gone));
  }
}

bool FillProfile(std::vector<TXZ01>& points) {
  const int n = static_cast<int>(points.size());
  if (n == 0) return true;
  for (TXZ01* end : {&points.front(), &points.back()}) {
    // An end without a reference height gets its own depth, so it stays at one height in every
    // pass.
    if (end->UpperZ == 0) end->UpperZ = end->FinalZ;
  }
  // The nearest point of each kind before and after every point (first and last as stand-ins).
  std::vector<int> before[2], after[2];
  for (int kind = 0; kind < 2; ++kind) {
    before[kind].assign(static_cast<size_t>(n), 0);
    after[kind].assign(static_cast<size_t>(n), n - 1);
    int seen = -1;
    for (int l = 0; l < n; ++l) {
      // Stored before seen is updated, so a point is never its own neighbour.
      before[kind][static_cast<size_t>(l)] = seen >= 0 ? seen : 0;
      if (points[static_cast<size_t>(l)].Vertex == kind) seen = l;
    }
    seen = -1;
    for (int l = n - 1; l >= 0; --l) {
      after[kind][static_cast<size_t>(l)] = seen >= 0 ? seen : n - 1;
      if (points[static_cast<size_t>(l)].Vertex == kind) seen = l;
    }
  }
  // Interpolation reads the untouched points, so no filled value feeds another one.
  std::vector<TXZ01> filled = points;
  for (int l = 1; l + 1 < n; ++l) {
    TXZ01& p = filled[static_cast<size_t>(l)];
    const bool vertex = p.Vertex != 0;
    if (vertex && p.UpperZ != 0) continue;
    // A vertex takes its height from the reference points, a reference point its place and
    // depth from the vertices.
    const int kind = vertex ? 0 : 1;
    const TXZ01& a = points[static_cast<size_t>(before[kind][static_cast<size_t>(l)])];
    const TXZ01& b = points[static_cast<size_t>(after[kind][static_cast<size_t>(l)])];
    // Merged points cannot trigger this, as a lies before the point and b after it; it keeps
    // Interpolate from dividing by zero.
    if (a.X == b.X) return false;
    if (vertex) {
      p.UpperZ = Interpolate(p.X, a.X, a.UpperZ, b.X, b.UpperZ);
    } else {
      p.Y = Interpolate(p.X, a.X, a.Y, b.X, b.Y);
      if (p.FinalZ == 0) p.FinalZ = Interpolate(p.X, a.X, a.FinalZ, b.X, b.FinalZ);
    }
  }
  for (TXZ01& p : filled) {
    // Leaves FinalZ <= UpperZ <= 0. An UpperZ of -900 over a FinalZ of -600 becomes -600, so no
    // pass goes below the final depth.
    p.UpperZ = std::min(std::max(p.UpperZ, p.FinalZ), 0);
    p.FinalZ = std::min(p.FinalZ, 0);
  }
  points.swap(filled);
  return true;
}

// The largest height difference between the ends is rounded to hundreds and 100 is added: 1240
// gives 1300. With step 400, 1300 / 3 = 433 is too much and 1300 / 5 = 260 fits, so n is 5. n
// stays odd, so the last pass runs forward like the first.
int ProfilePassCount(const std::vector<TXZ01>& points, int step) {
  int64_t m = 0;
  for (size_t l = 1; l + 1 < points.size(); ++l)
    m = std::max<int64_t>(m, int64_t{points[l].UpperZ} - points[l].FinalZ);
  if (m % 100 >= 50) m += 100;
  const int64_t depth = (m / 100 + 1) * 100;
  int n = 3;
  while (depth / n > step) {
    n += 2;
    if (n >= kMaxPasses) return -1;
  }
  return n;
}

void ThinProfile(std::vector<TXZ01>& points) {
  size_t l = 1;
  while (l < points.size()) {
    const int64_t dx = int64_t{points[l].X} - points[l - 1].X;
    if (dx > kThinX || dx < -kThinX) {
      ++l;
      continue;
    }
    size_t gone = l - 1;
    // The first point stays, then the last; in between a vertex is kept over a reference point.
    // The distance is tested in both directions because the caller may reverse the points
    // afterwards or before.
    if (l == 1)
      gone = 1;
    else if (l + 1 != points.size() && points[l - 1].Vertex)
      gone = points[l].Vertex ? l - 1 : l;
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(gone));
  }
}

void WriteZPass(TProgramFile& file, const std::vector<TXZ01>& points, int k, int n,
                TZPassState& state) {
  const int count = static_cast<int>(points.size());
  if (count < 2) return;
  const bool forward = k % 2 == 1;
  const int start = forward ? 0 : count - 1;
  const int end = forward ? count - 1 : 0;
  const int step = forward ? 1 : -1;
  const bool last = k == n;
  int32_t previous[3] = {points[static_cast<size_t>(start)].X, points[static_cast<size_t>(start)].Y,
                         points[static_cast<size_t>(start)].FinalZ};
  std::string line;
  for (int i = start + step; i != end + step; i += step) {
    const TXZ01& p = points[static_cast<size_t>(i)];
    if (last && !p.Vertex) continue;
    // The end point already goes down to the next pass's level, so the way back starts at its
    // height.
    const int kk = i == end ? std::min(k + 1, n) : k;
    // With UpperZ -300, FinalZ -1800 and n = 5, pass 2 keeps 0.6 of the 1500 and runs at -900; at
    // k = n the result is FinalZ.
    const int32_t z =
        p.FinalZ + RoundToInt((static_cast<double>(p.UpperZ) - p.FinalZ) * (1.0 - double(kk) / n));
    const int32_t target[3] = {p.X, p.Y, z};
    line.clear();
    if (state.First) line += "G1";
    for (int a = 0; a < 3; ++a) {
      if (target[a] == previous[a]) continue;
      line += static_cast<char>('X' + a);
      AppendMkmAsMm(line, target[a]);
    }
    if (state.Feed > 0) {
      line += 'F';
      AppendFixed(line, static_cast<double>(state.Feed) * 60 / 1000, 1);
      // The feed is written once and stays in force for the following moves.
      state.Feed = -1;
    }
    if (state.First) {
      line += " % zpass begin, n=";
      AppendInt(line, n);
      state.First = false;
    } else if (last && i == end) {
      line += " % zpass end";
    }
    if (!line.empty()) file.Line(line);
    previous[0] = p.X;
    previous[1] = p.Y;
    previous[2] = z;
  }
}
