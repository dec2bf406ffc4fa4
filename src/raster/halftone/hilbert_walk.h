#pragma once
// A walk over a picture along a Hilbert curve: the curve of the smallest power-of-two square
// that holds the picture, started at (0, 0) heading UP, visits every position of the square
// once; the positions inside the picture are handed to a visitor as byte offsets
// (y × stride + x, y counting stored rows). Parts of the square that lie wholly outside the
// picture are stepped over in one go, and small parts wholly inside are handed over as one run
// of offsets from a table, so the walk costs little more than the visits. A walk may instead
// hand over whole square blocks of a chosen level wholly inside the picture, for a visitor that
// reads and writes a block's rows together: the curve's own order leaves a row every few pixels,
// which on a large picture costs a page of the processor's address cache every few pixels.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Directions of the moves: UP is y - 1, LEFT x - 1, DOWN y + 1, RIGHT x + 1.
enum : int { HILBERT_UP = 1, HILBERT_LEFT = 2, HILBERT_DOWN = 3, HILBERT_RIGHT = 4 };

// The smallest level whose square (2^level on a side) holds a picture of the size.
int HilbertLevel(int width, int height);

class THilbertWalk {
 public:
  THilbertWalk(int width, int height, std::ptrdiff_t stride);

  // Visits every position inside the picture in curve order. visit(base, offsets, count) is
  // handed count positions at base + offsets[i], in order, and returns false to stop the walk.
  // Each move of the curve visits its position and then steps; after the last move the final
  // position is visited without a step. False when the visitor stopped it.
  template <class Visit>
  bool Run(Visit&& visit);
  // The same walk, but each curve of blockLevel whose square lies wholly inside the picture is
  // handed to block(corner, dir) instead, corner the byte offset of its square's first byte
  // (smallest x and y) and dir its direction, returning false to stop the walk. Its visits are
  // BlockOrder(blockLevel, dir): every position of its square but its end, which the move after
  // it visits as usual.
  template <class Visit, class Block>
  bool RunBlocks(int blockLevel, Block&& block, Visit&& visit);

  // The positions a curve of the level (0 < level <= 8) and direction visits, in order, as
  // y x side + x within its square: all but the one it ends on.
  static std::vector<uint16_t> BlockOrder(int level, int dir);

 private:
  // What a curve of one level and starting direction does relative to its start: where it
  // ends and the corner of the square it fills.
  struct TShape {
    int Dx = 0, Dy = 0;
    int MinX = 0, MinY = 0;
  };
  static constexpr int kLeafLevel = 4;
  static constexpr std::ptrdiff_t kHere = 0;

  // Hands no block over.
  struct TNoBlock {
    bool operator()(std::ptrdiff_t, int) const { return true; }
  };

  template <class Visit, class Block>
  bool Curve(int level, int dir, Visit& visit, Block& block);
  template <class Visit>
  bool Move(int dir, Visit& visit);
  bool Inside() const { return X >= 0 && Y >= 0 && X < Width && Y < Height; }

  int Width, Height;
  std::ptrdiff_t Stride;
  int Levels;
  int BlockLevel = 0;
  int X = 0, Y = 0;
  std::vector<std::array<TShape, 5>> Shapes;  // by level, then direction
  // The offsets visited by a curve of the leaf level, relative to its start, by direction.
  std::array<std::vector<std::ptrdiff_t>, 5> Leaf;

  friend struct THilbertTables;
};

// The curve's grammar: for a direction, the three moves of the level-1 curve, which are also
// the moves between the four sub-curves of a higher level, and those sub-curves' directions.
struct THilbertTables {
  static constexpr int Moves[5][3] = {{0, 0, 0},
                                      {HILBERT_DOWN, HILBERT_RIGHT, HILBERT_UP},
                                      {HILBERT_RIGHT, HILBERT_DOWN, HILBERT_LEFT},
                                      {HILBERT_UP, HILBERT_LEFT, HILBERT_DOWN},
                                      {HILBERT_LEFT, HILBERT_UP, HILBERT_RIGHT}};
  static constexpr int Subs[5][4] = {{0, 0, 0, 0},
                                     {HILBERT_LEFT, HILBERT_UP, HILBERT_UP, HILBERT_RIGHT},
                                     {HILBERT_UP, HILBERT_LEFT, HILBERT_LEFT, HILBERT_DOWN},
                                     {HILBERT_RIGHT, HILBERT_DOWN, HILBERT_DOWN, HILBERT_LEFT},
                                     {HILBERT_DOWN, HILBERT_RIGHT, HILBERT_RIGHT, HILBERT_UP}};
  static constexpr int StepX[5] = {0, 0, -1, 0, 1};
  static constexpr int StepY[5] = {0, -1, 0, 1, 0};
};

template <class Visit>
bool THilbertWalk::Run(Visit&& visit) {
  return RunBlocks(0, TNoBlock{}, visit);
}

template <class Visit, class Block>
bool THilbertWalk::RunBlocks(int blockLevel, Block&& block, Visit&& visit) {
  X = Y = 0;
  BlockLevel = blockLevel;
  if (Levels > 0 && !Curve(Levels, HILBERT_UP, visit, block)) return false;
  if (Inside() && !visit(Y * Stride + X, &kHere, 1)) return false;
  return true;
}

template <class Visit>
bool THilbertWalk::Move(int dir, Visit& visit) {
  if (Inside() && !visit(Y * Stride + X, &kHere, 1)) return false;
  X += THilbertTables::StepX[dir];
  Y += THilbertTables::StepY[dir];
  return true;
}

template <class Visit, class Block>
bool THilbertWalk::Curve(int level, int dir, Visit& visit, Block& block) {
  const TShape& s = Shapes[level][dir];
  const int side = 1 << level;
  const int x0 = X + s.MinX, y0 = Y + s.MinY;
  if (x0 >= Width || y0 >= Height || x0 + side <= 0 || y0 + side <= 0) {
    X += s.Dx;
    Y += s.Dy;
    return true;
  }
  const bool inside = x0 >= 0 && y0 >= 0 && x0 + side <= Width && y0 + side <= Height;
  if (level == BlockLevel && inside) {
    if (!block(y0 * Stride + x0, dir)) return false;
    X += s.Dx;
    Y += s.Dy;
    return true;
  }
  if (level == kLeafLevel && x0 >= 0 && y0 >= 0 && x0 + side <= Width && y0 + side <= Height) {
    if (!visit(Y * Stride + X, Leaf[dir].data(), Leaf[dir].size())) return false;
    X += s.Dx;
    Y += s.Dy;
    return true;
  }
  const int* moves = THilbertTables::Moves[dir];
  if (level == 1) return Move(moves[0], visit) && Move(moves[1], visit) && Move(moves[2], visit);
  const int* subs = THilbertTables::Subs[dir];
  return Curve(level - 1, subs[0], visit, block) && Move(moves[0], visit) &&
         Curve(level - 1, subs[1], visit, block) && Move(moves[1], visit) &&
         Curve(level - 1, subs[2], visit, block) && Move(moves[2], visit) &&
         Curve(level - 1, subs[3], visit, block);
}
