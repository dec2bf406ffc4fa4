/*
 * Gives a constant 0 at every call and touches no state.
 */
#include "common/frame/ps_clip_size.h"

int ResetPsMaxClipSize() { return 0; }
