#pragma once
// How many processors this process may run on: its affinity set where the system tells it,
// else the machine's count; at least 1. Work split over threads asks it, so that a process
// held to a few cores starts no more threads than it has cores.

int UsableProcessors();
