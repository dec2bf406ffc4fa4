/*
 * Answers ACT_NULL and false whatever the wait locals hold.
 */
#include "link/protocol/vector_blocks.h"

bool ProcessWaitVector(TWaitLocals&, uint8_t& act) {
  act = ACT_NULL;
  return false;
}
