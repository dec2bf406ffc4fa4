// The motion of a parsed line checked against its words and the modal state, and what the line
// leaves in the state.

#include "toolpath/gcode/gcode_line_rules.h"
#include "toolpath/model/toolpath.h"

using namespace gline;

// Format checks come before any slot moves, so GERR_FORMAT leaves the state and the words as they
// were; GERR_RANGE in incremental mode can leave the slots before the failing one already moved.
int ApplyAnyGLineMotion(int motion, TGWords& words, TGState& state) {
  // The motion of the line, checked against its words.
  int32_t* const w = words.W;
  const bool anyEnd = w[GW_X] != G_NONE || w[GW_Y] != G_NONE || w[GW_Z] != G_NONE;
  const bool anyOffset = w[GW_I] != G_NONE || w[GW_J] != G_NONE || w[GW_K] != G_NONE;
  const bool radius = w[GW_R] != G_NONE;
  if (motion == G_NONE && state.Motion != G_NONE && anyEnd) motion = state.Motion;
  const bool incremental = state.Incremental != 0;
  auto moveEnds = [&](int slots) {
    if (!incremental) {
      // An absolute end is in range as it was read: the slot takes it.
      for (int s = 0; s < slots; ++s) {
        if (w[GW_X + s] != G_NONE) state.Pos[s] = w[GW_X + s];
      }
      return true;
    }
    for (int s = 0; s < slots; ++s) {
      if (w[GW_X + s] != G_NONE && !MoveSlotBy(state.Pos[s], w[GW_X + s])) return false;
    }
    return true;
  };
  switch (motion) {
    case 0: case 1:
      if (anyOffset || radius) return GERR_FORMAT;
      if (!moveEnds(3)) return GERR_RANGE;
      break;
    case 2: case 3: {
      if (!anyEnd || (radius && anyOffset)) return GERR_FORMAT;
      const int normal = ArcNormalSlot(state.Plane);
      // In plane 18 the normal slot is 1, so J or Y is refused here; an arc by R may still carry
      // an end across the plane.
      if (!radius && (w[GW_I + normal] != G_NONE || w[GW_X + normal] != G_NONE)) {
        return GERR_FORMAT;
      }
      if (!moveEnds(3)) return GERR_RANGE;
      if (radius) {
        state.R = w[GW_R];
      } else {
        for (int s = 0; s < 3; ++s) {
          if (s != normal && w[GW_I + s] != G_NONE) state.Ijk[s] = w[GW_I + s];
        }
      }
      break;
    }
    case 5:
      if (state.Plane != 17 || w[GW_Z] != G_NONE || w[GW_P] == G_NONE || w[GW_Q] == G_NONE) {
        return GERR_FORMAT;
      }
      if (w[GW_I] == G_NONE && w[GW_J] == G_NONE && state.Motion != 5) return GERR_FORMAT;
      if (!moveEnds(2)) return GERR_RANGE;
      if (w[GW_I] != G_NONE) state.Ijk[0] = w[GW_I];
      if (w[GW_J] != G_NONE) state.Ijk[1] = w[GW_J];
      state.P = w[GW_P];
      state.Q = w[GW_Q];
      break;
    case 74:
      if (anyEnd || anyOffset || radius) return GERR_FORMAT;
      state.Pos[0] = state.Pos[1] = state.Pos[2] = 0;
      break;
    default:
      break;
  }
  if (motion != G_NONE) {
    state.Motion = motion;
    w[GW_MOTION] = motion;
  }

  switch (w[GW_M]) {
    case VCMD_SPINDLE_CW: case VCMD_SPINDLE_CCW:
      state.Spindle = w[GW_M];
      // S is taken just beside a spindle start; on a line without one the earlier Speed stays.
      if (w[GW_S] != G_NONE) state.Speed = w[GW_S];
      break;
    case VCMD_SPINDLE_OFF: state.Spindle = VCMD_SPINDLE_OFF; break;
    case VCMD_COOLANT_ON: state.Coolant = 1; break;
    case VCMD_COOLANT_OFF: state.Coolant = 0; break;
    default: break;
  }
  if (w[GW_F] != G_NONE) state.Feed = w[GW_F];
  // Comes after the changes above, so the flags copied into the words are those this line leaves.
  state.UpdateFlags();
  w[GW_FLAGS] = state.Flags;
  return GERR_NONE;
}
