/*
 * Answers 0 on each call and touches no state.
 */
#include "common/ps_clip_size.h"

int ResetPsMaxClipSize() { return 0; }
