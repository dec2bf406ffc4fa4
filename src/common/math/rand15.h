#pragma once
// The pseudo-random generator of the halftone engines and the stone grain: a linear
// congruential generator with a 15-bit result (state = state * 214013 + 2531011 modulo 2^32,
// result = bits 16..30 of the new state). Its formulas scale draws by 32767, so every platform
// must give the same sequence: seeded alike, two runs and two machines make the same dots.

#include <cstdint>

class TRand15 {
 public:
  static constexpr int MAX = 0x7FFF;
  static constexpr uint32_t MUL = 214013u;
  static constexpr uint32_t ADD = 2531011u;

  // The step that advances the state by a number of draws at once: state * Mul + Add.
  struct TJump {
    uint32_t Mul = 1;
    uint32_t Add = 0;
    uint32_t Apply(uint32_t state) const { return state * Mul + Add; }
  };

  explicit TRand15(uint32_t seed = 1) : State(seed) {}

  void Seed(uint32_t seed) { State = seed; }
  int Next() {
    State = State * MUL + ADD;
    return Draw(State);
  }

  uint32_t GetState() const { return State; }
  void SetState(uint32_t state) { State = state; }

  // The draw that a state gives.
  static int Draw(uint32_t state) { return static_cast<int>((state >> 16) & MAX); }
  // The step of n draws.
  static TJump JumpBy(uint64_t n);

 private:
  uint32_t State;
};
