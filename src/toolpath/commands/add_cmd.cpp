// Appending commands to the list being written: every command passes here, so the position,
// the bounds and the feed of the list follow it.

#include <cstdint>
#include <cstring>

#include "common/math/rounding.h"
#include "toolpath/commands/feed_cmd.h"
#include "toolpath/commands/step_grid.h"
#include "toolpath/model/toolpath.h"

namespace {

bool IsRapidMotion(int motion) { return motion == 0 || motion == 74; }

}  // namespace

void TToolpath::AddFeedCmd(const TVecCmd& templ, int feed) {
  // The template's position and line, under the feed command's own first word.
  TVecCmd c = templ;
  const uint64_t w0 = FeedCmdWord(feed, templ.IsRapid());
  std::memcpy(reinterpret_cast<unsigned char*>(&c), &w0, sizeof w0);
  EmitCmd(c);
}

void TToolpath::AddCmd(TVecCmd& buffer, const TVecCmd& cmd, const TGState& state, int feed) {
  if (feed == G_NONE) feed = IsRapidMotion(state.Motion) ? state.FastFeed : state.Feed;
  buffer.Dx = cmd.Dx;
  buffer.Dy = cmd.Dy;
  buffer.Dz = cmd.Dz;
  buffer.ZCorr = 0;
  uint32_t line = static_cast<uint32_t>(state.Line) & VEC_LINE_MASK;

  const bool move = cmd.Dz != VEC_SPECIAL;
  if (move) {
    Acc[0] += cmd.Dx;
    Acc[1] += cmd.Dy;
    if (!IsTwoLevelZ) {
      Acc[2] += cmd.Dz;
    } else if (cmd.Dz > 0 && Acc[2] <= 0) {
      Acc[2] = 1;
    } else if (cmd.Dz < 0 && Acc[2] > 0) {
      Acc[2] = 0;
    }
    for (int i = 0; i < 3; ++i) {
      if (Acc[i] < Min[i]) {
        Min[i] = ClampToInt(Acc[i]);
      } else if (Acc[i] > Max[i]) {
        Max[i] = ClampToInt(Acc[i]);
      }
    }
    ZMinCopy = Min[2];
    ZMaxCopy = Max[2];
  }

  for (int i = 0; i < 3; ++i) PosMkm[i] = StepsToMkm(Acc[i], Step[i]);
  buffer.X = PrevPosMkm[0];
  buffer.Y = PrevPosMkm[1];
  buffer.Z = IsTwoLevelZ ? 0 : PrevPosMkm[2];
  IsRapid = state.Motion == 0;
  if (IsRapid) line |= VEC_RAPID_BIT;
  buffer.Line = line;
  for (int i = 0; i < 3; ++i) PrevPosMkm[i] = PosMkm[i];
  PrevRapid = IsRapid;

  if (feed != CurFeed) {
    CurFeed = feed;
    if (feed > 0) AddFeedCmd(buffer, feed);
  }

  if (move && IsTwoLevelZ && cmd.Dz != 0) {
    // The two-level head knows only up and down: the Z part goes as its special, and an X/Y
    // part follows as a move of its own, so the machine's path stays where the program's is.
    const int16_t dx = buffer.Dx, dy = buffer.Dy;
    buffer.MakeSpecial(cmd.Dz < 0 ? VCMD_Z_DOWN : VCMD_Z_UP, 0);
    EmitCmd(buffer);
    if (dx == 0 && dy == 0) return;
    buffer.Dx = dx;
    buffer.Dy = dy;
    buffer.Dz = 0;
  }
  EmitCmd(buffer);
}
