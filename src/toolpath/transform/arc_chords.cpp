/*
 * Turns one arc into straight moves and writes them into the program. ArcChordPoints works on the
 * arc as read, by drive slot: it finds the centre, the swept angle and the number of chords, and
 * returns points that end on the arc's own end. WriteArcChords passes each point through the
 * transform, puts the first move into the arc's existing line and gives the others lines of their
 * own.
 */
#include "toolpath/transform/arc_chords.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/math/arc_geometry.h"
#include "toolpath/gcode/gcode_number.h"
#include "toolpath/model/g_state.h"
#include "toolpath/transform/line_words.h"
#include "toolpath/transform/transform_kind.h"
#include "toolpath/transform/word_pair.h"
#include "toolpath/writer/program_text.h"

namespace {

// How far a chord may stray from the circle, micrometres.
constexpr double kChordSag = 1.0;
// No arc becomes more straight moves than this, however large.
constexpr int64_t kMaxArcChords = 100000;

}  // namespace

std::vector<std::array<int64_t, 3>> ArcChordPoints(const int64_t start[3], const int64_t end[3],
                                                   const TArcAsRead& arc) {
  int a, b;
  PlaneSlotsOf(arc.Plane, a, b);
  double centre[2];
  if (arc.Radius != G_NONE) {
    const int32_t s[2] = {static_cast<int32_t>(start[a]), static_cast<int32_t>(start[b])};
    const int32_t e[2] = {static_cast<int32_t>(end[a]), static_cast<int32_t>(end[b])};
    int32_t r = arc.Radius, c[2];
    ArcCentreFromRadius(arc.Motion, s, e, r, c);
    centre[0] = c[0];
    centre[1] = c[1];
  } else {
    centre[0] = static_cast<double>(start[a] + arc.Offsets[a]);
    centre[1] = static_cast<double>(start[b] + arc.Offsets[b]);
  }
  const double sa = static_cast<double>(start[a]) - centre[0];
  const double sb = static_cast<double>(start[b]) - centre[1];
  // Measured from the centre to the start, also for an arc given by its radius, so that the chords
  // set out from the start point itself.
  const double r = std::hypot(sa, sb);
  const double a0 = std::atan2(sb, sa);
  const double a1 =
      std::atan2(static_cast<double>(end[b]) - centre[1], static_cast<double>(end[a]) - centre[0]);
  const double turn = arc.Motion == 3 ? 1 : -1;
  constexpr double kFullTurn = 2 * std::numbers::pi;
  // The two added turns keep the fmod argument positive, as a1 - a0 can be as low as one turn
  // below zero. From 90 to 0 degrees, G2 gives 90 + 720 = 810, so 90 degrees; G3 gives -90 + 720 =
  // 630, so 270.
  double sweep = std::fmod(turn * (a1 - a0) + 2 * kFullTurn, kFullTurn);
  // An arc that ends where it starts is a whole circle.
  if (start[a] == end[a] && start[b] == end[b]) sweep = kFullTurn;
  int64_t n = 1;
  if (r > kChordSag) {
    // A chord spanning this angle strays from the circle by exactly kChordSag at its middle. At r
    // = 10000 the step is about 0.02828 rad, so a whole circle takes 223 chords. The test above
    // keeps the acos argument within its range for tiny radii.
    const double step = 2 * std::acos(1 - kChordSag / r);
    n = std::min(kMaxArcChords, static_cast<int64_t>(std::ceil(sweep / step)));
  }
  std::vector<std::array<int64_t, 3>> points;
  points.reserve(static_cast<size_t>(n));
  for (int64_t k = 1; k < n; ++k) {
    const double angle = a0 + turn * sweep * static_cast<double>(k) / static_cast<double>(n);
    std::array<int64_t, 3> p = {start[0], start[1], start[2]};
    p[static_cast<size_t>(a)] = RoundHalfAway(centre[0] + r * std::cos(angle));
    p[static_cast<size_t>(b)] = RoundHalfAway(centre[1] + r * std::sin(angle));
    points.push_back(p);
  }
  // The end goes in as given, not computed, so neither rounding nor an end slightly off the circle
  // shifts the moves that follow.
  points.push_back({end[0], end[1], end[2]});
  return points;
}

void WriteArcChords(TProgramFile& file, std::string& text, const TTransform& t,
                    const TDriveSlots& slots, const TArcAsRead& arc, const TChordsFrom& from) {
  int64_t last[3] = {from.Written[0], from.Written[1], from.Written[2]};
  std::string line;
  bool first = true;
  for (const std::array<int64_t, 3>& p : ArcChordPoints(from.Start, from.End, arc)) {
    int64_t now[3];
    // Points come by drive slot while the transform wants X and Y, so OfAxis picks the slot of
    // each axis.
    t.Apply(p[static_cast<size_t>(slots.OfAxis[0])], p[static_cast<size_t>(slots.OfAxis[1])],
            now[0], now[1]);
    now[2] = p[static_cast<size_t>(slots.OfAxis[2])];
    int64_t value[3];
    // Increments are differences between rounded written points, so rounding does not add up:
    // 1000, 1500, 2100 gives 500 and 600.
    for (int k = 0; k < 3; ++k) value[k] = from.Incremental ? now[k] - last[k] : now[k];
    if (first) {
      // The line itself makes the first move, with whatever else it says.
      for (const char letter : {'I', 'J', 'K', 'R'}) EraseLineWord(text, letter);
      // G1 is added only where the line has no arc word to renumber and G1 is not already in
      // force.
      if (!RenumberArcWord(text, 1) && from.OutMotion != 1) text.insert(0, "G1");
      WriteWordPair(text, 'X', 'Y', value, arc.Inch);
      std::string z;
      AppendLineLength(z, value[2], arc.Inch);
      SetLineWord(text, 'Z', z);
      file.Line(text);
      first = false;
    } else {
      line = "G1";
      for (int k = 0; k < 3; ++k) {
        line += "XYZ"[k];
        AppendLineLength(line, value[k], arc.Inch);
      }
      file.Line(line);
    }
    for (int k = 0; k < 3; ++k) last[k] = now[k];
  }
}
