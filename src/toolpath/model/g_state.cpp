/*
 * Sets the starting values of the modal state and a line's words.
 */
#include "toolpath/model/g_state.h"

#include "toolpath/model/mode_feeds.h"

void TGState::Init() {
  *this = TGState{};
  Feed = DefaultWorkFeed();
  FastFeed = RapidFeed();
}

void InitGWords(TGWords& words) {
  for (int32_t& w : words.W) w = G_NONE;
  words.W[GW_TEXT] = 0;
  // G_NONE here would read as every GF_ bit set.
  words.W[GW_FLAGS] = 0;
}
