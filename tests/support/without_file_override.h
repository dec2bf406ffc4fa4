#pragma once
// The superuser writes over a file whatever its permission bits say, and CI runs as root; a test
// of how the program treats a write-protected file runs its steps here instead: on a thread of
// its own that has given up the capabilities that override file permissions. Capabilities are
// per thread on Linux, so the rest of the test process keeps them. For any other user the steps
// run on that thread unchanged.

#include <functional>

// Runs the steps to their end; false (and the steps not run) when the thread kept a capability
// that would let it write a protected file.
bool RunWithoutFileOverride(const std::function<void()>& steps);
