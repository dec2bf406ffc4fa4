#pragma once
// The run state of a milling (or vector engraving) job, reset before a run begins: at every
// start, and before each new round of "Process endlessly".

// Under the work lock: no first line or last vector of a run, an empty status block and no
// resume line. With a toolpath loaded its first command's line becomes current.
void ResetMillWorkStatus();
