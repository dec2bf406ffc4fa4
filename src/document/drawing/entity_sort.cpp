#include "document/drawing/entity_sort.h"

#include <algorithm>
#include <array>
#include <limits>

#include "common/frame/escape_key.h"
#include "document/seams/bar_services.h"

namespace {

constexpr uint32_t kSortNoEnd = std::numeric_limits<uint32_t>::max();
constexpr uint32_t kSortLeafEnds = 8;
constexpr size_t kSortPollEvery = 512;
constexpr int kSortBreak = 12;

using TSortPoint = std::array<int32_t, 2>;

// Squared distances stay exact in a double for coordinates within 2^26 micrometres, far beyond
// the largest drawing, so they order the ends exactly as their distances do.
double SortDist2(const TSortPoint& a, double px, double py) {
  const double dx = a[0] - px, dy = a[1] - py;
  return dx * dx + dy * dy;
}

// The ends of the records still to be taken, end 2j the entry and 2j + 1 the exit of record j,
// in a 2-d tree built once. Each node knows how many of its ends are left and the lowest number
// among them, so that a search skips emptied parts and, among ends equally near, finds the one
// of the earliest record first; both searches thus stay near the logarithm of the count.
class TSortEndTree {
 public:
  explicit TSortEndTree(const std::vector<TSortPoint>& ends)
      : Ends(ends), Order(ends.size()), LeafOf(ends.size()), Left(ends.size(), 1) {
    for (uint32_t i = 0; i < Order.size(); ++i) Order[i] = i;
    Nodes.reserve(2 * (ends.size() / kSortLeafEnds + 1));
    Build(0, static_cast<uint32_t>(ends.size()), -1);
  }

  void Remove(uint32_t end) {
    Left[end] = 0;
    int32_t n = LeafOf[end];
    TNode& leaf = Nodes[static_cast<size_t>(n)];
    --leaf.Count;
    leaf.MinEnd = kSortNoEnd;
    for (uint32_t i = leaf.Lo; i < leaf.Hi; ++i)
      if (Left[Order[i]]) leaf.MinEnd = std::min(leaf.MinEnd, Order[i]);
    for (n = leaf.Parent; n >= 0; n = Nodes[static_cast<size_t>(n)].Parent) {
      TNode& node = Nodes[static_cast<size_t>(n)];
      --node.Count;
      node.MinEnd = std::min(Nodes[static_cast<size_t>(node.Child[0])].MinEnd,
                             Nodes[static_cast<size_t>(node.Child[1])].MinEnd);
    }
  }

  // The lowest-numbered end left whose squared distance from (px, py) is at most limit2.
  uint32_t FirstWithin(double px, double py, double limit2) {
    uint32_t best = kSortNoEnd;
    Stack.assign(1, 0);
    while (!Stack.empty()) {
      const TNode& node = Nodes[static_cast<size_t>(Stack.back())];
      Stack.pop_back();
      if (!node.Count || node.MinEnd >= best || BoxDist2(node, px, py) > limit2) continue;
      if (node.Child[0] < 0) {
        for (uint32_t i = node.Lo; i < node.Hi; ++i) {
          const uint32_t e = Order[i];
          if (Left[e] && e < best && SortDist2(Ends[e], px, py) <= limit2) best = e;
        }
        continue;
      }
      // The child holding the lower numbers is searched first.
      const bool lowFirst = Nodes[static_cast<size_t>(node.Child[0])].MinEnd <=
                            Nodes[static_cast<size_t>(node.Child[1])].MinEnd;
      Stack.push_back(node.Child[lowFirst ? 1 : 0]);
      Stack.push_back(node.Child[lowFirst ? 0 : 1]);
    }
    return best;
  }

  // The end left nearest to (px, py); of equally near ends the lowest-numbered.
  uint32_t Nearest(double px, double py) {
    uint32_t best = kSortNoEnd;
    double bestD = std::numeric_limits<double>::infinity();
    Stack.assign(1, 0);
    while (!Stack.empty()) {
      const TNode& node = Nodes[static_cast<size_t>(Stack.back())];
      Stack.pop_back();
      if (!node.Count) continue;
      const double boxD = BoxDist2(node, px, py);
      if (boxD > bestD || (boxD == bestD && node.MinEnd >= best)) continue;
      if (node.Child[0] < 0) {
        for (uint32_t i = node.Lo; i < node.Hi; ++i) {
          const uint32_t e = Order[i];
          if (!Left[e]) continue;
          const double d = SortDist2(Ends[e], px, py);
          if (d < bestD || (d == bestD && e < best)) {
            bestD = d;
            best = e;
          }
        }
        continue;
      }
      // The nearer child is searched first.
      const TNode& a = Nodes[static_cast<size_t>(node.Child[0])];
      const TNode& b = Nodes[static_cast<size_t>(node.Child[1])];
      const bool aFirst = BoxDist2(a, px, py) <= BoxDist2(b, px, py);
      Stack.push_back(node.Child[aFirst ? 1 : 0]);
      Stack.push_back(node.Child[aFirst ? 0 : 1]);
    }
    return best;
  }

 private:
  struct TNode {
    int32_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    uint32_t Lo = 0, Hi = 0;  // the node's ends in Order
    uint32_t Count = 0;       // ends left
    uint32_t MinEnd = kSortNoEnd;
    int32_t Parent = -1;
    std::array<int32_t, 2> Child{-1, -1};
  };

  static double BoxDist2(const TNode& n, double px, double py) {
    const double dx = px < n.MinX ? n.MinX - px : (px > n.MaxX ? px - n.MaxX : 0);
    const double dy = py < n.MinY ? n.MinY - py : (py > n.MaxY ? py - n.MaxY : 0);
    return dx * dx + dy * dy;
  }

  int32_t Build(uint32_t lo, uint32_t hi, int32_t parent) {
    const int32_t index = static_cast<int32_t>(Nodes.size());
    Nodes.emplace_back();
    TNode node;
    node.Lo = lo;
    node.Hi = hi;
    node.Count = hi - lo;
    node.Parent = parent;
    node.MinX = node.MinY = std::numeric_limits<int32_t>::max();
    node.MaxX = node.MaxY = std::numeric_limits<int32_t>::min();
    for (uint32_t i = lo; i < hi; ++i) {
      const TSortPoint& p = Ends[Order[i]];
      node.MinX = std::min(node.MinX, p[0]);
      node.MaxX = std::max(node.MaxX, p[0]);
      node.MinY = std::min(node.MinY, p[1]);
      node.MaxY = std::max(node.MaxY, p[1]);
      node.MinEnd = std::min(node.MinEnd, Order[i]);
    }
    if (hi - lo <= kSortLeafEnds) {
      for (uint32_t i = lo; i < hi; ++i) LeafOf[Order[i]] = index;
    } else {
      // Split the wider side at its median.
      const int axis =
          static_cast<int64_t>(node.MaxX) - node.MinX >= static_cast<int64_t>(node.MaxY) - node.MinY
              ? 0
              : 1;
      const uint32_t mid = lo + (hi - lo) / 2;
      std::nth_element(Order.begin() + lo, Order.begin() + mid, Order.begin() + hi,
                       [&](uint32_t a, uint32_t b) { return Ends[a][axis] < Ends[b][axis]; });
      node.Child[0] = Build(lo, mid, index);
      node.Child[1] = Build(mid, hi, index);
    }
    Nodes[static_cast<size_t>(index)] = node;
    return index;
  }

  const std::vector<TSortPoint>& Ends;
  std::vector<uint32_t> Order;
  std::vector<int32_t> LeafOf;
  std::vector<uint8_t> Left;
  std::vector<TNode> Nodes;
  std::vector<int32_t> Stack;
};

}  // namespace

int SortDxfEntities(std::vector<TDxf>& records, size_t start, size_t count, int32_t tolerance) {
  if (start >= records.size()) return 0;
  count = std::min(count, records.size() - start);
  if (count < 2) return 0;
  const auto first = records.begin() + static_cast<std::ptrdiff_t>(start);
  std::vector<TSortPoint> ends(2 * count);
  for (size_t j = 0; j < count; ++j) {
    ends[2 * j] = first[static_cast<std::ptrdiff_t>(j)].Entry();
    ends[2 * j + 1] = first[static_cast<std::ptrdiff_t>(j)].Exit();
  }
  TSortEndTree tree(ends);
  const double limit = std::max(tolerance, 0);
  const double limit2 = limit * limit;
  std::vector<uint32_t> taken;
  taken.reserve(count);
  double px = 0, py = 0;
  int code = 0;
  for (size_t k = 0; k < count; ++k) {
    if (k % kSortPollEvery == 0) {
      if (IsEscPressed()) {
        code = kSortBreak;
        break;
      }
      BarServices().ShowDonePercent(static_cast<int>(k * 100 / count));
    }
    // The first record with an end within the tolerance ends the search at once; it is taken
    // at its exit only when that lies nearer than its entry.
    uint32_t end = tree.FirstWithin(px, py, limit2);
    bool reversed;
    if (end != kSortNoEnd) {
      const uint32_t j = end / 2;
      reversed = SortDist2(ends[2 * j + 1], px, py) < SortDist2(ends[2 * j], px, py);
      end = 2 * j;
    } else {
      end = tree.Nearest(px, py);
      reversed = end % 2 != 0;
    }
    const uint32_t j = end / 2;
    tree.Remove(2 * j);
    tree.Remove(2 * j + 1);
    TDxf& r = first[j];
    if (reversed) r.Flags ^= DXF_F_REVERSED;
    const TSortPoint exit = r.Exit();
    px = exit[0];
    py = exit[1];
    taken.push_back(j);
  }
  std::vector<uint8_t> isTaken(count, 0);
  std::vector<TDxf> ordered;
  ordered.reserve(count);
  for (const uint32_t j : taken) {
    isTaken[j] = 1;
    ordered.push_back(std::move(first[j]));
  }
  for (size_t j = 0; j < count; ++j)
    if (!isTaken[j]) ordered.push_back(std::move(first[static_cast<std::ptrdiff_t>(j)]));
  std::move(ordered.begin(), ordered.end(), first);
  return code;
}
