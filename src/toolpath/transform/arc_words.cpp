#include "toolpath/transform/arc_words.h"

#include <cmath>

#include "toolpath/gcode/gcode_number.h"
#include "toolpath/model/g_state.h"
#include "toolpath/transform/line_words.h"
#include "toolpath/transform/word_pair.h"

namespace {

// A rotation's scale differs from 1 by rounding alone; a resize by at least 0.0001.
constexpr double kArcScaleTiny = 1e-9;

// The letters of a slot's end and centre words.
char EndLetterOf(const TDriveSlots& slots, int slot) {
  for (int axis = 0; axis < 3; ++axis) {
    if (slots.OfAxis[axis] == slot) return "XYZ"[axis];
  }
  return 'X';
}

char CentreLetterOf(const TDriveSlots& slots, int slot) {
  return static_cast<char>(EndLetterOf(slots, slot) - 'X' + 'I');
}

}  // namespace

TArcWritten RewriteArcWords(std::string& text, const TSlotMatrix& m, const TDriveSlots& slots,
                            const TArcAsRead& arc, int outMotion) {
  TArcWritten written;
  const TArcPlace place = PlaceArc(m, arc.Plane);
  if (!place.Round) return written;
  int a, b, na, nb;
  PlaneSlotsOf(arc.Plane, a, b);
  PlaneSlotsOf(place.Plane, na, nb);
  written.NormalSlot = 3 - na - nb;
  written.Motion = place.Reversed ? 5 - arc.Motion : arc.Motion;
  // A line that takes its motion from the one in force gets its own where that differs.
  if (!RenumberArcWord(text, written.Motion) && outMotion != written.Motion)
    text.insert(0, written.Motion == 2 ? "G2" : "G3");
  EraseLineWord(text, EndLetterOf(slots, written.NormalSlot));
  if (arc.Radius != G_NONE) {
    if (std::fabs(place.Scale - 1) > kArcScaleTiny) {
      std::string number;
      AppendLineLength(number, RoundHalfAway(arc.Radius * place.Scale), arc.Inch);
      SetLineWord(text, 'R', number);
    }
    return written;
  }
  int64_t in[3] = {0, 0, 0}, out[3];
  in[a] = arc.Offsets[a];
  in[b] = arc.Offsets[b];
  m.Apply(in, out);
  EraseLineWord(text, CentreLetterOf(slots, written.NormalSlot));
  // Both words may have been carried over from earlier lines: they are written whole.
  const int64_t values[2] = {out[na], out[nb]};
  WriteWordPair(text, CentreLetterOf(slots, na), CentreLetterOf(slots, nb), values, arc.Inch);
  return written;
}
