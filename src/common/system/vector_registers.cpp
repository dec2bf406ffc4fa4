#include "common/system/vector_registers.h"

void ClearUpperVectorState() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  static const bool kHasAvx = __builtin_cpu_supports("avx");
  if (kHasAvx) __asm__ volatile("vzeroupper" ::: "memory");
#endif
}
