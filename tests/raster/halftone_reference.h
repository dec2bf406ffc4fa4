#pragma once
// Plain reference halftones written straight from the method descriptions, for comparing the
// fast engines with: error rows as whole arrays, weights drawn and summed pixel by pixel, the
// quantiser as floor(s / 255 + 0.5), the Hilbert curve by recursion and the Riemersma error sum
// slot by slot. They share no code with the engines, not even the random generator.

#include <cmath>
#include <cstdint>
#include <vector>

namespace ref {

// A grey picture, stored rows bottom-up, one byte per pixel, no padding.
struct TPicture {
  int W = 0, H = 0;
  std::vector<uint8_t> Pix;
  TPicture() = default;
  TPicture(int w, int h, uint8_t fill = 0) : W(w), H(h), Pix(static_cast<size_t>(w) * h, fill) {}
  uint8_t& At(int x, int storedRow) { return Pix[static_cast<size_t>(storedRow) * W + x]; }
  uint8_t At(int x, int storedRow) const { return Pix[static_cast<size_t>(storedRow) * W + x]; }
  bool operator==(const TPicture&) const = default;
};

// Smooth shades with some texture, made the same every time.
inline TPicture Shades(int w, int h, uint32_t seed) {
  TPicture p(w, h);
  uint32_t s = seed;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      s = s * 1103515245u + 12345u;
      const double v = 128 + 90 * std::sin(x * 0.21 + seed) * std::cos(y * 0.17) +
                       static_cast<int>((s >> 16) % 41) - 20;
      p.At(x, y) = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
  return p;
}

// The C runtime generator the methods were written for.
struct TCrtRand {
  uint32_t State = 1;
  int operator()() {
    State = State * 214013u + 2531011u;
    return static_cast<int>((State >> 16) & 0x7FFF);
  }
};

struct TDiffusionSettings {
  int Method = 0;
  bool Serpentine = false, RandomK = false, BoundK = false;
  double KRadius = 0;
  bool Remap = false;
  int Hi = 255;
};

inline void Diffuse(TPicture& pic, const TDiffusionSettings& s, TCrtRand& rand) {
  struct TTap {
    int Row, Col;
    double Nominal;
  };
  struct TKernel {
    int Rows;
    double Divisor, Total;
    std::vector<TTap> Taps;  // draw order; the last takes the remainder
  };
  // clang-format off
  static const TKernel kernels[] = {
      {2, 16, 1, {{0, 1, 7}, {1, -1, 2.1}, {1, 0, 6}, {1, 1, 0.9}}},
      {2, 16, 1, {{0, 1, 8}, {1, -2, 1}, {1, -1, 2}, {1, 0, 4}, {1, -3, 1}}},
      {2, 32, 1, {{0, 1, 8}, {0, 2, 4}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4}, {1, 2, 2}, {1, -2, 2}}},
      {3, 48, 1, {{0, 1, 7}, {0, 2, 5}, {1, -2, 3}, {1, -1, 5}, {1, 0, 7}, {1, 1, 5}, {1, 2, 3},
                  {2, -2, 1}, {2, -1, 3}, {2, 0, 5}, {2, 1, 3}, {2, 2, 1}}},
      {3, 42, 1, {{0, 1, 8}, {0, 2, 4}, {1, -2, 2}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4}, {1, 2, 2},
                  {2, -2, 1}, {2, -1, 2}, {2, 0, 4}, {2, 1, 2}, {2, 2, 1}}},
      {3, 32, 1, {{0, 1, 5}, {0, 2, 3}, {1, -2, 2}, {1, -1, 4}, {1, 0, 5}, {1, 1, 4}, {1, 2, 2},
                  {2, -1, 2}, {2, 0, 3}, {2, 1, 2}}},
      {3, 8, 0.75, {{0, 1, 1}, {0, 2, 1}, {1, -1, 1}, {1, 0, 1}, {1, 1, 1}, {2, 0, 1}}},
  };
  // clang-format on
  const TKernel& k = kernels[s.Method];
  const int n = pic.W;
  const double scale = 1.0 / 255;
  std::vector<double> e0(n, 0.0), e1(n, 0.0), e2(n, 0.0);
  std::vector<double> w(k.Taps.size());
  int d = 1;
  for (int y = 0; y < pic.H; ++y) {
    for (int i = 0; i < n; ++i) {
      const int p = d > 0 ? i : n - 1 - i;
      double sum = 0;
      for (size_t t = 0; t + 1 < k.Taps.size(); ++t) {
        const double r = s.RandomK ? (rand() * 2 - 32766) * s.KRadius / 32767 : 0;
        w[t] = (k.Taps[t].Nominal + r) / k.Divisor;
        sum += w[t];
      }
      w.back() = k.Total - sum;
      if (s.BoundK && w.back() < 0) w.back() = 0;

      double v = pic.At(p, y);
      if (s.Remap && v != 0) v = (s.Hi - 0) * v / 255 + 0;
      if (s.Method == 6) v = v * 191 / 255 + 32;
      const double sv = e0[p] + v;
      const int out = std::floor(sv * scale + 0.5) >= 1 ? 255 : 0;
      const double e = sv - out;
      for (size_t t = 0; t < k.Taps.size(); ++t) {
        const int col = p + d * k.Taps[t].Col;
        if (col < 0 || col >= n) continue;
        std::vector<double>& row = k.Taps[t].Row == 0 ? e0 : k.Taps[t].Row == 1 ? e1 : e2;
        row[col] += e * w[t];
      }
      pic.At(p, y) = static_cast<uint8_t>(out);
    }
    if (s.Serpentine) d = -d;
    e0 = e1;
    if (k.Rows == 3) {
      e1 = e2;
      e2.assign(n, 0.0);
    } else {
      e1.assign(n, 0.0);
    }
  }
}

// The Hilbert walk of the method: moves UP (y - 1), LEFT (x - 1), DOWN (y + 1), RIGHT (x + 1).
class THilbert {
 public:
  enum { NONE, UP, LEFT, DOWN, RIGHT };
  THilbert(int w, int h) : W(w), H(h) {}
  template <class Visit>
  void Run(Visit visit) {
    int size = W > H ? W : H;
    int level = 0;
    while (size > 1) {
      size /= 2;
      ++level;
    }
    if ((1 << level) < (W > H ? W : H)) ++level;
    if (level > 0) Level(level, UP, visit);
    Move(NONE, visit);
  }
  bool Stop = false;

 private:
  template <class Visit>
  void Move(int dir, Visit& visit) {
    if (!Stop && X >= 0 && Y >= 0 && X < W && Y < H && !visit(X, Y)) Stop = true;
    if (dir == UP) --Y;
    if (dir == LEFT) --X;
    if (dir == DOWN) ++Y;
    if (dir == RIGHT) ++X;
  }
  // clang-format off
  template <class Visit>
  void Level(int level, int dir, Visit& visit) {
    if (Stop) return;
    if (level == 1) {
      switch (dir) {
        case LEFT: Move(RIGHT, visit); Move(DOWN, visit); Move(LEFT, visit); break;
        case RIGHT: Move(LEFT, visit); Move(UP, visit); Move(RIGHT, visit); break;
        case UP: Move(DOWN, visit); Move(RIGHT, visit); Move(UP, visit); break;
        case DOWN: Move(UP, visit); Move(LEFT, visit); Move(DOWN, visit); break;
      }
      return;
    }
    const int l = level - 1;
    switch (dir) {
      case LEFT:
        Level(l, UP, visit); Move(RIGHT, visit); Level(l, LEFT, visit); Move(DOWN, visit);
        Level(l, LEFT, visit); Move(LEFT, visit); Level(l, DOWN, visit);
        break;
      case RIGHT:
        Level(l, DOWN, visit); Move(LEFT, visit); Level(l, RIGHT, visit); Move(UP, visit);
        Level(l, RIGHT, visit); Move(RIGHT, visit); Level(l, UP, visit);
        break;
      case UP:
        Level(l, LEFT, visit); Move(DOWN, visit); Level(l, UP, visit); Move(RIGHT, visit);
        Level(l, UP, visit); Move(UP, visit); Level(l, RIGHT, visit);
        break;
      case DOWN:
        Level(l, RIGHT, visit); Move(UP, visit); Level(l, DOWN, visit); Move(LEFT, visit);
        Level(l, DOWN, visit); Move(DOWN, visit); Level(l, LEFT, visit);
        break;
    }
  }
  // clang-format on
  int W, H, X = 0, Y = 0;
};

// Riemersma weights: f = exp(ln r / (n - 1)), weight[i] = f^(n - 1 - i) / r, the powers by
// repeated multiplication from i = n - 1 down.
inline std::vector<double> RiemersmaWeights(int n, double r) {
  std::vector<double> w(n);
  const double f = std::exp(std::log(r) / (n - 1));
  double x = 1;
  for (int i = n - 1; i >= 0; --i) {
    w[i] = x / r;
    x *= f;
  }
  return w;
}

// Dithers the picture; returns how many pixels were dithered. stopAfter > 0 stops the walk
// once that many pixels are done.
inline long Riemersma(TPicture& pic, int n, double ratio, TCrtRand& rand, long stopAfter = 0) {
  const std::vector<double> w = RiemersmaWeights(n, ratio);
  std::vector<int> queue(n, 0);
  int cursor = 0;
  long done = 0;
  THilbert walk(pic.W, pic.H);
  walk.Run([&](int x, int y) {
    const int a = pic.At(x, y);
    double sum = 0;
    int slot = cursor;
    for (int k = 0; k < n; ++k) {
      slot = (slot + 1) % n;
      sum += queue[slot] * w[k];
    }
    const int v = a * 85 / 100;
    const int noise = ((rand() - 16383) * 32) / 32767;
    const int out = noise + v + sum >= 128 ? 255 : 0;
    queue[cursor] = v - out;
    cursor = cursor == 0 ? n - 1 : cursor - 1;
    pic.At(x, y) = static_cast<uint8_t>(out);
    ++done;
    return stopAfter == 0 || done < stopAfter;
  });
  return done;
}

}  // namespace ref
