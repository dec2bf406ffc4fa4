#include "document/drawing/entity_sort.h"

#include <algorithm>
#include <array>
#include <limits>

#include "common/frame/escape_key.h"
#include "document/seams/bar_services.h"

namespace {

constexpr uint32_t kSortNoEnd = std::numeric_limits<uint32_t>::max();
constexpr uint32_t kSortLeafEnds = 32;
constexpr size_t kSortPollEvery = 512;
constexpr int kSortBreak = 12;

using TSortPoint = std::array<int32_t, 2>;

// Squared distances stay exact in a double for coordinates within 2^26 micrometres, far beyond
// the largest drawing, so they order the ends exactly as their distances do.
double SortDist2(const TSortPoint& a, double px, double py) {
  const double dx = a[0] - px, dy = a[1] - py;
  return dx * dx + dy * dy;
}

struct TSortEnd {
  int32_t X, Y;
  uint32_t Id;
};

double SortDist2(const TSortEnd& a, double px, double py) {
  const double dx = a.X - px, dy = a.Y - py;
  return dx * dx + dy * dy;
}

// The ends of the records still to be taken, end 2j the entry and 2j + 1 the exit of record j,
// in a 2-d tree built once. Each node knows the box around the ends it has left and the lowest
// number among them, so that a search skips emptied parts and, among ends equally near, finds
// the one of the earliest record first; both searches thus stay near the logarithm of the
// count.
class TSortEndTree {
 public:
  explicit TSortEndTree(const std::vector<TSortPoint>& ends)
      : Ends(ends.size()), PosOf(ends.size()), LeafOf(ends.size()), Left(ends.size(), 1) {
    for (uint32_t i = 0; i < Ends.size(); ++i) Ends[i] = {ends[i][0], ends[i][1], i};
    Nodes.reserve(2 * (ends.size() / kSortLeafEnds + 1));
    TBox all = EmptyBox();
    for (const TSortEnd& e : Ends) Widen(all, e.X, e.Y);
    Build(0, static_cast<uint32_t>(ends.size()), -1, all);
    for (uint32_t i = 0; i < Ends.size(); ++i) PosOf[Ends[i].Id] = i;
  }

  void Remove(uint32_t end) {
    const uint32_t at = PosOf[end];
    Left[at] = 0;
    int32_t n = LeafOf[at];
    TNode& leaf = Nodes[static_cast<size_t>(n)];
    // Only the lowest number or a point on the box's edge changes what the leaf tells.
    const TSortEnd& gone = Ends[at];
    if (leaf.MinEnd != end && gone.X != leaf.Box.MinX && gone.X != leaf.Box.MaxX &&
        gone.Y != leaf.Box.MinY && gone.Y != leaf.Box.MaxY)
      return;
    leaf.MinEnd = kSortNoEnd;
    leaf.Box = EmptyBox();
    for (uint32_t i = leaf.Lo; i < leaf.Hi; ++i) {
      if (!Left[i]) continue;
      leaf.MinEnd = std::min(leaf.MinEnd, Ends[i].Id);
      Widen(leaf.Box, Ends[i].X, Ends[i].Y);
    }
    // Upwards only as far as something changes.
    for (n = leaf.Parent; n >= 0; n = Nodes[static_cast<size_t>(n)].Parent) {
      TNode& node = Nodes[static_cast<size_t>(n)];
      const TNode& a = Nodes[static_cast<size_t>(node.Child[0])];
      const TNode& b = Nodes[static_cast<size_t>(node.Child[1])];
      const uint32_t minEnd = std::min(a.MinEnd, b.MinEnd);
      const TBox box = IsEmpty(a) ? b.Box : IsEmpty(b) ? a.Box : Union(a.Box, b.Box);
      if (minEnd == node.MinEnd && box == node.Box) break;
      node.MinEnd = minEnd;
      node.Box = box;
    }
  }

  // The lowest-numbered end left whose squared distance from (px, py) is at most limit2.
  uint32_t FirstWithin(double px, double py, double limit2) {
    uint32_t best = kSortNoEnd;
    Stack.assign(1, 0);
    while (!Stack.empty()) {
      const TNode& node = Nodes[static_cast<size_t>(Stack.back())];
      Stack.pop_back();
      if (node.MinEnd >= best || BoxDist2(node.Box, px, py) > limit2) continue;
      if (node.Child[0] < 0) {
        for (uint32_t i = node.Lo; i < node.Hi; ++i) {
          const TSortEnd& e = Ends[i];
          if (Left[i] && e.Id < best && SortDist2(e, px, py) <= limit2) best = e.Id;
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
      if (IsEmpty(node)) continue;
      const double boxD = BoxDist2(node.Box, px, py);
      if (boxD > bestD || (boxD == bestD && node.MinEnd >= best)) continue;
      if (node.Child[0] < 0) {
        for (uint32_t i = node.Lo; i < node.Hi; ++i) {
          if (!Left[i]) continue;
          const TSortEnd& e = Ends[i];
          const double d = SortDist2(e, px, py);
          if (d < bestD || (d == bestD && e.Id < best)) {
            bestD = d;
            best = e.Id;
          }
        }
        continue;
      }
      // The nearer child is searched first, of equally near ones that with the lower numbers.
      const TNode& a = Nodes[static_cast<size_t>(node.Child[0])];
      const TNode& b = Nodes[static_cast<size_t>(node.Child[1])];
      const double da = BoxDist2(a.Box, px, py), db = BoxDist2(b.Box, px, py);
      const bool aFirst = da < db || (da == db && a.MinEnd <= b.MinEnd);
      Stack.push_back(node.Child[aFirst ? 1 : 0]);
      Stack.push_back(node.Child[aFirst ? 0 : 1]);
    }
    return best;
  }

 private:
  struct TBox {
    int32_t MinX, MinY, MaxX, MaxY;
    bool operator==(const TBox&) const = default;
  };
  struct TNode {
    TBox Box;
    uint32_t Lo = 0, Hi = 0;       // the node's ends in Ends
    uint32_t MinEnd = kSortNoEnd;  // the lowest number left, kSortNoEnd when none is
    int32_t Parent = -1;
    std::array<int32_t, 2> Child{-1, -1};
  };

  static bool IsEmpty(const TNode& n) { return n.MinEnd == kSortNoEnd; }
  static TBox EmptyBox() {
    return {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
            std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};
  }
  static void Widen(TBox& b, int32_t x, int32_t y) {
    b.MinX = std::min(b.MinX, x);
    b.MaxX = std::max(b.MaxX, x);
    b.MinY = std::min(b.MinY, y);
    b.MaxY = std::max(b.MaxY, y);
  }
  static TBox Union(const TBox& a, const TBox& b) {
    return {std::min(a.MinX, b.MinX), std::min(a.MinY, b.MinY), std::max(a.MaxX, b.MaxX),
            std::max(a.MaxY, b.MaxY)};
  }
  static double BoxDist2(const TBox& b, double px, double py) {
    const double dx = px < b.MinX ? b.MinX - px : (px > b.MaxX ? px - b.MaxX : 0);
    const double dy = py < b.MinY ? b.MinY - py : (py > b.MaxY ? py - b.MaxY : 0);
    return dx * dx + dy * dy;
  }

  // Splits the range at the median across the wider side of its cell (the part of the plane
  // it stands for); the boxes of the ends themselves are gathered on the way back up.
  int32_t Build(uint32_t lo, uint32_t hi, int32_t parent, const TBox& cell) {
    const int32_t index = static_cast<int32_t>(Nodes.size());
    Nodes.emplace_back();
    TNode node;
    node.Lo = lo;
    node.Hi = hi;
    node.Parent = parent;
    node.Box = EmptyBox();
    if (hi - lo <= kSortLeafEnds) {
      for (uint32_t i = lo; i < hi; ++i) {
        Widen(node.Box, Ends[i].X, Ends[i].Y);
        node.MinEnd = std::min(node.MinEnd, Ends[i].Id);
        LeafOf[i] = index;
      }
    } else {
      const uint32_t mid = lo + (hi - lo) / 2;
      TBox low = cell, high = cell;
      if (static_cast<int64_t>(cell.MaxX) - cell.MinX >=
          static_cast<int64_t>(cell.MaxY) - cell.MinY) {
        std::nth_element(Ends.begin() + lo, Ends.begin() + mid, Ends.begin() + hi,
                         [](const TSortEnd& a, const TSortEnd& b) { return a.X < b.X; });
        low.MaxX = high.MinX = Ends[mid].X;
      } else {
        std::nth_element(Ends.begin() + lo, Ends.begin() + mid, Ends.begin() + hi,
                         [](const TSortEnd& a, const TSortEnd& b) { return a.Y < b.Y; });
        low.MaxY = high.MinY = Ends[mid].Y;
      }
      node.Child[0] = Build(lo, mid, index, low);
      node.Child[1] = Build(mid, hi, index, high);
      const TNode& a = Nodes[static_cast<size_t>(node.Child[0])];
      const TNode& b = Nodes[static_cast<size_t>(node.Child[1])];
      node.Box = Union(a.Box, b.Box);
      node.MinEnd = std::min(a.MinEnd, b.MinEnd);
    }
    Nodes[static_cast<size_t>(index)] = node;
    return index;
  }

  std::vector<TSortEnd> Ends;   // in the tree's order
  std::vector<uint32_t> PosOf;  // by end number: its place in Ends
  std::vector<int32_t> LeafOf;  // by place in Ends
  std::vector<uint8_t> Left;    // by place in Ends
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
  // Record number times two, plus one when the record is taken at its exit.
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
    // at its exit only when that lies nearer than its entry. Without one the nearest end
    // counts.
    uint32_t end = tree.FirstWithin(px, py, limit2);
    if (end != kSortNoEnd) {
      const uint32_t j = end / 2;
      end = 2 * j + (SortDist2(ends[2 * j + 1], px, py) < SortDist2(ends[2 * j], px, py) ? 1 : 0);
    } else {
      end = tree.Nearest(px, py);
    }
    const uint32_t j = end / 2;
    tree.Remove(2 * j);
    tree.Remove(2 * j + 1);
    // The tool leaves by the other end.
    const TSortPoint& exit = ends[end ^ 1];
    px = exit[0];
    py = exit[1];
    taken.push_back(end);
  }
  // Each record's new place: the records taken in their order, the others behind them as they
  // were; then the records are swapped into place cycle by cycle.
  std::vector<uint32_t> place(count, kSortNoEnd);
  uint32_t next = 0;
  for (const uint32_t end : taken) {
    place[end / 2] = next++;
    if (end % 2) first[end / 2].Flags ^= DXF_F_REVERSED;
  }
  for (uint32_t& p : place)
    if (p == kSortNoEnd) p = next++;
  for (uint32_t j = 0; j < count; ++j)
    while (place[j] != j) {
      const uint32_t to = place[j];
      std::swap(first[j], first[to]);
      std::swap(place[j], place[to]);
    }
  return code;
}
