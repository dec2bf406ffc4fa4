#pragma once
// An arc's radius, start angle and sweep, which come from its start and end relative to its
// centre alone: in micrometres for the angles, in steps for the radius. A program's arcs repeat
// (the same fillet, the same turn between rows, wherever it lies), so each thread keeps its last
// few arcs' figures by those exact inputs, and a repeated arc takes them, and the shape they
// found, without the square root, the angles and the shape's look-up.

#include <cmath>
#include <cstdint>
#include <numbers>

#include "toolpath/commands/arc_shape.h"
#include "toolpath/model/step_divider.h"

// What an arc's figures come from: its start and end less its centre in micrometres, its start
// less its centre in 1/16 micrometre on the step grid, the steps of its plane's two axes and
// whether it turns counterclockwise.
struct TArcSetupKey {
  int64_t StartA, StartB, EndA, EndB;
  int64_t GridA, GridB;
  int64_t StepA, StepB;
  int64_t Ccw;
  bool operator==(const TArcSetupKey&) const = default;
};

// The figures in 1/16 micrometre and radians, as ArcTo works them out; the shape once asked,
// with the serial it had then.
struct TArcSetup {
  double R = 0, A0 = 0, Sweep = 0;
  TArcShape* Shape = nullptr;
  uint64_t ShapeSerial = 0;
  bool ShapeAsked = false;
};

// A setup and what it came from.
struct TKeptArcSetup {
  TArcSetupKey Key{};
  bool Valid = false;
  TArcSetup Setup;
};

// The thread's kept setups, by a hash of their key: the turns a program repeats are few.
constexpr int kArcSetupSlotBits = 4;
TKeptArcSetup* KeptArcSetups();

// The figures of the key worked out into its slot.
TArcSetup& NewArcSetup(TKeptArcSetup& slot, const TArcSetupKey& key);

// The figures of the arc of the key; valid until the thread asks again. Inline, so that the
// key is compared from the registers it was worked out in.
inline TArcSetup& ArcSetupOf(const TArcSetupKey& key) {
  const uint64_t h = (static_cast<uint64_t>(key.StartA) * 0x9E3779B97F4A7C15ull ^
                      static_cast<uint64_t>(key.StartB)) *
                         0xC2B2AE3D27D4EB4Full ^
                     static_cast<uint64_t>(key.EndA) * 31 ^
                     static_cast<uint64_t>(key.EndB) * 0x9E3779B97F4A7C15ull ^
                     static_cast<uint64_t>(key.Ccw);
  TKeptArcSetup& k = KeptArcSetups()[(h * 0xC2B2AE3D27D4EB4Full) >> (64 - kArcSetupSlotBits)];
  if (k.Valid && k.Key == key) [[likely]]
    return k.Setup;
  return NewArcSetup(k, key);
}

// The setup's shape on the steps of divA and divB (those of its key), as ArcShapeOf gives it: a
// shape kept since it was asked is taken while the thread has not made its slot over, and no
// shape stays none, the same figures giving the same answer.
inline TArcShape* ShapeOfSetup(TArcSetup& setup, const TStepDiv& divA, const TStepDiv& divB) {
  if (setup.ShapeAsked && (!setup.Shape || setup.Shape->Serial == setup.ShapeSerial)) {
    return setup.Shape;
  }
  setup.Shape = ArcShapeOf(divA, divB, setup.R, setup.Sweep, setup.A0);
  setup.ShapeSerial = setup.Shape ? setup.Shape->Serial : 0;
  setup.ShapeAsked = true;
  return setup.Shape;
}

// An arc's ends and centre on the steps of its plane's two axes, and its figures: the start's
// grid point (1/16 micrometre), the end's and the centre's steps, all rounded as a move rounds
// them, start, end and centre in micrometres.
struct TArcOnGrid {
  int64_t StartA, StartB;    // 1/16 micrometre, on the grid
  int64_t EndA, EndB;        // steps
  int64_t CentreA, CentreB;  // steps
  TArcSetup* Setup;
};

// ArcOnGrid where the start's steps are known already: the grid point a run of lines stands
// on, which a move to the arc's start left there rounded as the start itself rounds. Inline
// where it is called, so that the key is compared from the registers it was worked out in.
// The end and the centre are rounded on divAB, the two dividers side by side.
[[gnu::always_inline]] inline TArcOnGrid ArcOnGridFrom(const TStepDiv& divA, const TStepDiv& divB,
                                                       const TStepDivPair& divAB,
                                                       int64_t startStepsA, int64_t startStepsB,
                                                       const int32_t start[2], const int32_t end[2],
                                                       const int32_t centre[2], bool ccw) {
  TArcOnGrid g;
  const int64_t stepA = divA.D, stepB = divB.D;
  g.StartA = startStepsA * stepA;
  g.StartB = startStepsB * stepB;
  divAB.RoundNear(end, g.EndA, g.EndB);
  divAB.RoundNear(centre, g.CentreA, g.CentreB);
  const TArcSetupKey key{int64_t{start[0]} - centre[0],
                         int64_t{start[1]} - centre[1],
                         int64_t{end[0]} - centre[0],
                         int64_t{end[1]} - centre[1],
                         (startStepsA - g.CentreA) * stepA,
                         (startStepsB - g.CentreB) * stepB,
                         stepA,
                         stepB,
                         ccw};
  g.Setup = &ArcSetupOf(key);
  return g;
}

// The arc is drawn in chords: its radius is not degenerate, and it does not end on the grid
// point it starts from unless it turns half a circle or more (a full circle). Otherwise it goes
// to its end in a straight move.
inline bool ArcDrawsChords(const TArcOnGrid& g, const TStepDiv& divA, const TStepDiv& divB) {
  const TArcSetup& setup = *g.Setup;
  return setup.R > 0.0001 && !(g.StartA == g.EndA * divA.D && g.StartB == g.EndB * divB.D &&
                               std::fabs(setup.Sweep) < std::numbers::pi);
}

inline TArcOnGrid ArcOnGrid(const TStepDiv& divA, const TStepDiv& divB, const int32_t start[2],
                            const int32_t end[2], const int32_t centre[2], bool ccw) {
  const TStepDivPair divAB(divA, divB);
  int64_t startStepsA, startStepsB;
  divAB.RoundNear(start, startStepsA, startStepsB);
  return ArcOnGridFrom(divA, divB, divAB, startStepsA, startStepsB, start, end, centre, ccw);
}
