#pragma once
// A long relief operation (a filter run, a new relief picture) holds the user-interface thread;
// the spin clicks on the bar's filter and detail that queued up behind it would each start
// another. The relief code notes when such an operation ends, and a spin click within 100 ms
// of that is dropped. User-interface thread only.

// The clock's time now, as the end of a long relief operation.
void NoteLongReliefOp();
// A spin click now comes less than 101 ms after the last long relief operation.
bool IsReliefSpinHeld();
// Forgets the operation (a new main frame).
void ResetReliefSpinGuard();
