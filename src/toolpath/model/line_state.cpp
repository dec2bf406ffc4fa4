// The modal state at a line or at a command, rebuilt from the block's snapshot by replaying
// the parsed words of the lines before it, and the commands of the line before the command.

#include "toolpath/model/toolpath.h"
#include "toolpath/model/vec_cmd.h"

namespace {

bool IsMotion(int32_t m) { return m == 0 || m == 1 || m == 2 || m == 3 || m == 5 || m == 74; }

void TakeWord(int32_t& field, int32_t word) {
  if (word != G_NONE) field = word;
}

}  // namespace

// The feed, spindle and coolant words count on every line, as the reader took them; the end
// point, offsets and modal motion only on lines with motion. The distance and unit modes are
// not replayed word by word (a line that sets them alone leaves no trace in its words); the
// flags the reader left after a motion line carry them.
void TToolpath::ApplyWords(TGState& state, const TGWords& words, int line) {
  state.Line = line;
  const int32_t* w = words.W;
  TakeWord(state.Feed, w[GW_F]);
  switch (w[GW_M]) {
    case VCMD_SPINDLE_CW:
    case VCMD_SPINDLE_CCW:
      state.Spindle = w[GW_M];
      TakeWord(state.Speed, w[GW_S]);
      break;
    case VCMD_SPINDLE_OFF: state.Spindle = VCMD_SPINDLE_OFF; break;
    case VCMD_COOLANT_ON: state.Coolant = 1; break;
    case VCMD_COOLANT_OFF: state.Coolant = 0; break;
    default: break;
  }
  if (IsMotion(w[GW_MOTION])) {
    for (int k = 0; k < 3; ++k) {
      TakeWord(state.Pos[k], w[GW_X + k]);
      TakeWord(state.Ijk[k], w[GW_I + k]);
    }
    TakeWord(state.P, w[GW_P]);
    TakeWord(state.Q, w[GW_Q]);
    TakeWord(state.R, w[GW_R]);
    state.Incremental = (w[GW_FLAGS] & GF_INCREMENTAL) ? 1 : 0;
    state.Inch = (w[GW_FLAGS] & GF_INCH) ? 1 : 0;
    state.Motion = w[GW_MOTION];
  }
  state.UpdateFlags();
}

int TToolpath::GetLineState(int line, TGState& state, bool withLine, TLineBlock* cache) {
  TLineBlock* b = cache;
  if (!b) {
    FetchLineBlock(line);
    b = &LineCache[0];
  }
  const int first = b->Snapshot.Line;
  if (b->Block < 0 || line < first || line >= first + b->LineCount ||
      b->LineCount > static_cast<int>(b->Words.size()))
    return 0;
  state = b->Snapshot;
  for (int l = first; l < line; ++l) ApplyWords(state, b->Words[static_cast<size_t>(l - first)], l);
  if (withLine)
    ApplyWords(state, b->Words[static_cast<size_t>(line - first)], line);
  else
    state.Line = line;
  return 1;
}

void TToolpath::ApplyCmdToState(TGState& state, const TVecCmd& cmd) const {
  if (!cmd.IsSpecial()) {
    const int16_t d[3] = {cmd.Dx, cmd.Dy, cmd.Dz};
    for (int k = 0; k < 3; ++k)
      state.Pos[k] += static_cast<int32_t>(int64_t{d[k]} * Step[k] / 16);
    return;
  }
  switch (cmd.Code()) {
    case VCMD_SPINDLE_CW:
    case VCMD_SPINDLE_CCW:
      state.Spindle = cmd.Code();
      state.Speed = cmd.Value();
      break;
    case VCMD_SPINDLE_OFF: state.Spindle = VCMD_SPINDLE_OFF; break;
    case VCMD_COOLANT_ON: state.Coolant = 1; break;
    case VCMD_COOLANT_OFF: state.Coolant = 0; break;
    case VCMD_FEED: state.Feed = cmd.Value() * VEC_FEED_UNIT; break;
    default: break;
  }
}

int TToolpath::GetCmdState(int cmd, TGState& state, bool fullSearch) {
  const TVecCmd* c = GetCmd(cmd);
  if (!c) return 0;
  const int line = c->LineIndex();
  GetLineState(line, state, false);
  const int first = FirstCmdOfLine(line, fullSearch);
  if (first < 0) return 0;
  for (int i = first; i < cmd; ++i) {
    const TVecCmd* earlier = GetCmd(i);
    if (earlier) ApplyCmdToState(state, *earlier);
  }
  state.UpdateFlags();
  return 1;
}
