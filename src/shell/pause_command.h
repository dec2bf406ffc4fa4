#pragma once
// The Pause command: asks the running job to stop where it stands, so that it can go on later
// from the same place. The request is a flag the work thread carries to the controller at its
// next exchange.

// Vector work (milling, or a vector current layer in engraving, but never a surface scan) asks
// the controller to pause unless it has paused already; any other work marks itself paused at
// once and asks the controller unless it has already reported the pause. Taken under the work
// lock; with logging on the request is logged.
void OnProcessPause(bool curLayerVector);
