#pragma once
// The line-pass correction: a new program, "<name>_exm.<ext>" beside the loaded one, that is
// the source line for line except around the stretches of line passes where the last check
// run found the tool going much deeper than the line cut before it. With multiPass each stretch
// is cut in several passes coming down in equal steps from the neighbour line's height to the
// final depth; with slowDown the feed over the stretch drops to the slow feed (ZLimFSlow) and
// comes back after it. The finished file replaces the loaded toolpath.
//
// Needs the pass index and the dive list of the last check run.

#include "toolpath/writer/program_write.h"

class TDeepDive;
class TToolpath;

// 1 when the program was written and opened as the toolpath; WRITE_KEPT when the user kept a
// file under the output name or stopped the writing (nothing changed). 0 at once when a code is
// set, the dive list is empty or neither option is given; 0 with DIVE_ERR_WRITE when the
// program could not be written or put in place, DIVE_ERR_CORRECTION when a stretch could not be
// worked out (the loaded toolpath stays), without a code when the replacement could not be
// opened.
int CorrectLinePasses(TDeepDive& dd, TToolpath& tp, bool multiPass, bool slowDown,
                      const TWriteProgress& progress);
