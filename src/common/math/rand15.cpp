#include "common/math/rand15.h"

TRand15::TJump TRand15::JumpBy(uint64_t n) {
  // Compose the one-draw step with itself by squaring: (a, c) twice is (a * a, a * c + c).
  TJump result;
  TJump step{MUL, ADD};
  while (n) {
    if (n & 1) result = {result.Mul * step.Mul, result.Add * step.Mul + step.Add};
    step = {step.Mul * step.Mul, step.Add * step.Mul + step.Add};
    n >>= 1;
  }
  return result;
}
