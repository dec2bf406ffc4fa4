#include "toolpath/model/g_state.h"

#include "toolpath/model/mode_feeds.h"

void TGState::Init() {
  *this = TGState{};
  Feed = DefaultWorkFeed();
  FastFeed = RapidFeed();
}

void TGState::UpdateFlags() {
  Flags = (Incremental ? GF_INCREMENTAL : 0) | (Inch ? GF_INCH : 0) |
          (Spindle != 'E' ? GF_SPINDLE_ON : 0) | (Coolant ? GF_COOLANT : 0);
}

void InitGWords(TGWords& words) {
  for (int32_t& w : words.W) w = G_NONE;
  words.W[GW_TEXT] = 0;
  words.W[GW_FLAGS] = 0;
}
