#include "raster/halftone/hilbert_walk.h"

#include <algorithm>

int HilbertLevel(int width, int height) {
  const int size = std::max(width, height);
  int level = 0;
  while ((1LL << level) < size) ++level;
  return level;
}

THilbertWalk::THilbertWalk(int width, int height, std::ptrdiff_t stride)
    : Width(width), Height(height), Stride(stride), Levels(HilbertLevel(width, height)) {
  using T = THilbertTables;
  // The shape of a curve follows from its parts: walk the parts from (0, 0), keeping the
  // position and the smallest corner reached.
  const int top = std::max(Levels, kLeafLevel);
  Shapes.resize(top + 1);
  for (int level = 1; level <= top; ++level) {
    for (int dir = HILBERT_UP; dir <= HILBERT_RIGHT; ++dir) {
      int x = 0, y = 0, minX = 0, minY = 0;
      auto part = [&](int subDir) {
        if (level == 1) return;
        const TShape& p = Shapes[level - 1][subDir];
        minX = std::min(minX, x + p.MinX);
        minY = std::min(minY, y + p.MinY);
        x += p.Dx;
        y += p.Dy;
      };
      auto move = [&](int moveDir) {
        x += T::StepX[moveDir];
        y += T::StepY[moveDir];
        minX = std::min(minX, x);
        minY = std::min(minY, y);
      };
      part(T::Subs[dir][0]);
      for (int i = 0; i < 3; ++i) {
        move(T::Moves[dir][i]);
        part(T::Subs[dir][i + 1]);
      }
      Shapes[level][dir] = {x, y, minX, minY};
    }
  }

  // The leaf curves' visits, found by walking each one inside an unbounded picture.
  for (int dir = HILBERT_UP; dir <= HILBERT_RIGHT; ++dir) {
    THilbertWalk probe(*this);
    probe.Width = probe.Height = 1 << 30;
    probe.X = probe.Y = 1 << 20;
    const std::ptrdiff_t start = probe.Y * Stride + probe.X;
    std::vector<std::ptrdiff_t> visits;
    auto record = [&](std::ptrdiff_t base, const std::ptrdiff_t* offsets, std::size_t count) {
      for (std::size_t i = 0; i < count; ++i) visits.push_back(base + offsets[i] - start);
      return true;
    };
    TNoBlock none;
    probe.Curve(kLeafLevel - 1, T::Subs[dir][0], record, none);
    for (int i = 0; i < 3; ++i) {
      probe.Move(T::Moves[dir][i], record);
      probe.Curve(kLeafLevel - 1, T::Subs[dir][i + 1], record, none);
    }
    Leaf[dir] = std::move(visits);
  }
}

std::vector<uint16_t> THilbertWalk::BlockOrder(int level, int dir) {
  // The curve walked inside an unbounded picture whose rows are as long as its square's side,
  // from where its square's corner comes to (0, 0).
  const int side = 1 << level;
  THilbertWalk probe(side, side, side);
  const TShape& s = probe.Shapes[level][dir];
  probe.Width = probe.Height = 1 << 30;
  probe.X = -s.MinX;
  probe.Y = -s.MinY;
  std::vector<uint16_t> order;
  order.reserve(static_cast<std::size_t>(side) * side);
  auto record = [&](std::ptrdiff_t base, const std::ptrdiff_t* offsets, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) order.push_back(static_cast<uint16_t>(base + offsets[i]));
    return true;
  };
  TNoBlock none;
  probe.Curve(level, dir, record, none);
  return order;
}
