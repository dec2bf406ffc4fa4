#pragma once
// The message that the port, opened again after the machine went away, now leads to another
// machine, and that the job therefore stopped.

#include "link/worker/work_records.h"

// own: the machine the job ran on; other: what answered instead.
void ShowOtherMachineBox(const TMachineIdentity& own, const TMachineIdentity& other);
