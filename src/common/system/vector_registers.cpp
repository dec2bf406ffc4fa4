#include "common/system/vector_registers.h"

// Never inlined: the caller then keeps no vector register live across the instruction, as the
// calling convention leaves them all to the called function.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((noinline)) void ClearUpperVectorState() {
  static const bool kHasAvx = __builtin_cpu_supports("avx");
  if (kHasAvx) __asm__ volatile("vzeroupper" ::: "memory");
}
#else
void ClearUpperVectorState() {}
#endif
