#pragma once
// The magnet check: before a machine command of the engraving mode, the controller must not be
// left streaming magnet-test samples. The engine listens for half a second and, when samples
// came, sends the exit byte; then it stops.

// Runs the check with the wait cursor; with showFailure an engine that does not stop is
// reported (356). True when the engine ended idle.
bool RunMagnetCheck(bool showFailure);
