#pragma once
// Division by one drive's step through its reciprocal, for the lengths of every command: the
// product's quotient is off by at most one while |n| < 2^50 and its remainder puts it right, so
// the answers are those of the integer division, which costs several times more. The rounding
// of lengths below 2^48, every coordinate of a program, takes a reciprocal a little too large
// and needs no remainder.

#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct TStepDiv {
  int64_t D = 0;
  int64_t Half = 0;  // D / 2, which every rounding adds
  double Inv = 0;
  // 1 / D four units of the last place up: its relative excess, between 3 and 9 times 2^-53
  // with the rounding of 1 / D itself, lifts a product with any sum below 2^49 over the
  // product's own rounding, and moves it by less than 1 / D.
  double InvUp = 0;

  void Set(int64_t d) {
    D = d;
    Half = d / 2;
    Inv = 1.0 / static_cast<double>(d);
    InvUp = Inv;
    for (int i = 0; i < 4; ++i) InvUp = std::nextafter(InvUp, 2.0);
  }
  // n / D truncated toward zero, with the remainder of the sign of n.
  int64_t Div(int64_t n, int64_t& rem) const {
    constexpr int64_t kExact = int64_t{1} << 50;
    if (n >= kExact || n <= -kExact) {
      rem = n % D;
      return n / D;
    }
    int64_t q = static_cast<int64_t>(static_cast<double>(n) * Inv);
    int64_t r = n - q * D;
    if (n >= 0) {
      if (r < 0) {
        --q;
        r += D;
      } else if (r >= D) {
        ++q;
        r -= D;
      }
    } else if (r > 0) {
      ++q;
      r -= D;
    } else if (r <= -D) {
      --q;
      r += D;
    }
    rem = r;
    return q;
  }
  int64_t Quot(int64_t n) const {
    int64_t r;
    return Div(n, r);
  }
  // n / D rounded half away from zero, and the grid point nearest to len (halves away from
  // zero), as the integer division gives them.
  // Taken as |n| + D / 2 divided down, with the sign put back: the half is in the sum, so no
  // branch on the remainder's size (it goes either way as often, and a guess missed on every
  // other chord end costs more than the division itself) and no sign cases in the quotient.
  // Below 2^48 the sum stays below 2^49, where the product with InvUp, truncated, is the
  // quotient itself: InvUp lies above 1 / D by more than the product's rounding can take off,
  // so a whole quotient is never met from below, and by so little that the product stays
  // short of the next whole number.
  int64_t RoundHalfAway(int64_t n) const {
    constexpr uint64_t kNear = uint64_t{1} << 48;
    if (static_cast<uint64_t>(n) + kNear >= 2 * kNear) [[unlikely]]
      return RoundHalfAwayFar(n);
    return RoundHalfAwayNear(n);
  }
  // RoundHalfAway of n within +-2^48, which every program coordinate times 16 is: its callers
  // skip the test of the range.
  int64_t RoundHalfAwayNear(int64_t n) const {
    const int64_t sign = n >> 63;  // 0 or -1
    const int64_t m = ((n ^ sign) - sign) + Half;
    const int64_t q = static_cast<int64_t>(static_cast<double>(m) * InvUp);
    return (q ^ sign) - sign;
  }
  // RoundHalfAway from 2^48 on: below 2^50 the product with Inv put right by its remainder
  // (the sum stays below 2^51, where the product's quotient is still off by at most one),
  // beyond it the integer division.
  [[gnu::noinline]] int64_t RoundHalfAwayFar(int64_t n) const {
    constexpr int64_t kExact = int64_t{1} << 50;
    if (n >= kExact || n <= -kExact) {
      int64_t r;
      const int64_t q = Div(n, r);
      const int64_t up = static_cast<int64_t>(2 * (r < 0 ? -r : r) >= D);
      return q + up * ((n >> 63) | 1);
    }
    const int64_t sign = n >> 63;  // 0 or -1
    const int64_t m = ((n ^ sign) - sign) + Half;
    int64_t q = static_cast<int64_t>(static_cast<double>(m) * Inv);
    const int64_t r = m - q * D;
    if (r < 0) {
      --q;
    } else if (r >= D) {
      ++q;
    }
    return (q ^ sign) - sign;
  }
  int64_t Snap(int64_t len) const { return RoundHalfAway(len) * D; }
};

// Two dividers' roundings side by side, for the two coordinates of a point.
struct TStepDivPair {
#if defined(__SSE2__)
  __m128d HalfSixteenth, InvUpSixteen;  // each divider's Half / 16 and InvUp * 16

  TStepDivPair(const TStepDiv& a, const TStepDiv& b)
      : HalfSixteenth(
            _mm_set_pd(static_cast<double>(b.Half) / 16, static_cast<double>(a.Half) / 16)),
        InvUpSixteen(_mm_set_pd(b.InvUp * 16, a.InvUp * 16)) {}
  // RoundHalfAwayNear of each coordinate, in micrometres, times 16 on its own divider, both at
  // once in doubles. The coordinate's size plus Half / 16 is exact (a 32-bit whole number and
  // four bits of fraction), sixteen times the sum RoundHalfAwayNear's; the product with
  // sixteen times InvUp, scaled by a power of two on both sides, rounds as its own; and the
  // quotient truncated with the sign put on is the one truncated with the sign put back after.
  void RoundNear(const int32_t mkm[2], int64_t& a, int64_t& b) const {
    const __m128d sign = _mm_set1_pd(-0.0);
    const __m128d n = _mm_cvtepi32_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mkm)));
    const __m128d m = _mm_add_pd(_mm_andnot_pd(sign, n), HalfSixteenth);
    const __m128d q = _mm_or_pd(_mm_mul_pd(m, InvUpSixteen), _mm_and_pd(n, sign));
    a = _mm_cvttsd_si64(q);
    b = _mm_cvttsd_si64(_mm_unpackhi_pd(q, q));
  }
#else
  const TStepDiv& A;
  const TStepDiv& B;

  TStepDivPair(const TStepDiv& a, const TStepDiv& b) : A(a), B(b) {}
  void RoundNear(const int32_t mkm[2], int64_t& a, int64_t& b) const {
    a = A.RoundHalfAwayNear(int64_t{mkm[0]} * 16);
    b = B.RoundHalfAwayNear(int64_t{mkm[1]} * 16);
  }
#endif
};
