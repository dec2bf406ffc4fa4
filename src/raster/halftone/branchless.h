#pragma once
// Choices the halftone engines make without a branch: whether a pixel becomes a dot cannot be
// foreseen by the processor, and a wrong guess costs more than computing both sides.

#include <bit>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// a >= b ? yes : no (no when either is not a number).
[[gnu::always_inline]] inline double PickIfNotLess(double a, double b, double yes, double no) {
#if defined(__SSE2__)
  const __m128d mask = _mm_cmple_sd(_mm_set_sd(b), _mm_set_sd(a));
  return _mm_cvtsd_f64(
      _mm_or_pd(_mm_and_pd(mask, _mm_set_sd(yes)), _mm_andnot_pd(mask, _mm_set_sd(no))));
#else
  const uint64_t mask = -static_cast<uint64_t>(a >= b);
  return std::bit_cast<double>((mask & std::bit_cast<uint64_t>(yes)) |
                               (~mask & std::bit_cast<uint64_t>(no)));
#endif
}

// v < 0 ? 0 : v (a value that is not a number stays as it is).
[[gnu::always_inline]] inline double ZeroIfNegative(double v) {
#if defined(__SSE2__)
  const __m128d x = _mm_set_sd(v);
  return _mm_cvtsd_f64(_mm_andnot_pd(_mm_cmplt_sd(x, _mm_setzero_pd()), x));
#else
  const uint64_t mask = -static_cast<uint64_t>(v < 0);
  return std::bit_cast<double>(~mask & std::bit_cast<uint64_t>(v));
#endif
}

// Whether the processor picks between two values in one step (blendvpd): a row's error chain
// waits on every pick, and the masks above take two steps and a copy.
inline bool CanBlend() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("sse4.1");
#else
  return false;
#endif
}

// PickIfNotLess, with Blend by blendvpd (only where CanBlend). Written out for the assembler:
// the compiler may not use the instruction on every processor this program runs on.
template <bool Blend>
[[gnu::always_inline]] inline double PickIfNotLessBy(double a, double b, double yes, double no) {
#if defined(__x86_64__) || defined(__i386__)
  if constexpr (Blend) {
    // b <= a leaves all ones in xmm0, where blendvpd takes its choice from.
    double mask = b;
    asm("cmplesd %[a], %[mask]\n\tblendvpd %[mask], %[yes], %[no]"
        : [no] "+x"(no), [mask] "+Yz"(mask)
        : [a] "x"(a), [yes] "x"(yes));
    return no;
  }
#endif
  return PickIfNotLess(a, b, yes, no);
}
