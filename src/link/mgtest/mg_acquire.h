#pragma once
// The magnet-test engine's thread: the link of its own (COM in poll mode or USB, by the
// machine port), the read loop that feeds the engine, and the exit byte that ends the
// controller's stream.

class TMgTest;

// The thread's body: raises its priority where the system allows, runs the loop, and leaves
// the engine idle.
void MgTestThreadProc(TMgTest& t);
// Opens the link, reads the stream until the stop flag or the run time, sends the exit byte
// and closes the link. A port that is neither COM nor USB, or a link that does not open, ends
// it at once.
void AcquireLoop(TMgTest& t);
