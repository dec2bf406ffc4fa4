/*
 * Copies the state carried between lines out of a toolpath and back in, so a batch can start where
 * another ended.
 */
#include "toolpath/commands/gen_state.h"

#include "toolpath/model/toolpath.h"

TGenState TToolpath::SaveGenState(int32_t r) const {
  TGenState g;
  for (int i = 0; i < 3; ++i) {
    g.GridPos[i] = GridPos[i];
    g.LineEnd[i] = LineEnd[i];
    g.Acc[i] = Acc[i];
    g.PrevPosMkm[i] = PrevPosMkm[i];
  }
  g.CurFeed = CurFeed;
  g.R = r;
  return g;
}

void TToolpath::LoadGenState(const TGenState& g) {
  for (int i = 0; i < 3; ++i) {
    GridPos[i] = g.GridPos[i];
    LineEnd[i] = g.LineEnd[i];
    Acc[i] = g.Acc[i];
    PosMkm[i] = PrevPosMkm[i] = g.PrevPosMkm[i];
  }
  // The radius g.R is not loaded here; GenerateBatch takes it from the entry state and carries it
  // itself.
  CurFeed = g.CurFeed;
}
