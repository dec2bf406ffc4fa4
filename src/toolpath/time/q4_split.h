#pragma once
// The simple model of board type 0 over the toolpath's command list, timed in blocks side by
// side: threads time blocks of the mapped list, the calling thread joins them in order and
// finishes what each block left to the join (toolpath/time/q4_block.h). The figures in
// gVecTime are those of the plain pass over the commands, to the bit.

// The plain pass: commands first..last of gVecTime's source, one after the other, into
// gVecTime (feed, override and counts already set).
void TimeQ4Loop(int first, int last);
// The same over the toolpath's list in blocks of blockCmds commands timed by up to threads
// threads (1: the calling thread alone). false, with gVecTime's sums undefined, when a move is
// too long for the blocks' integer sums or a command cannot be read: the plain pass then.
bool TimeQ4Split(int first, int last, int blockCmds, int threads);
