#pragma once
// The setup dump of the command log, written when the controller waits for the command block:
// the setup image's ramp, start speeds and steps, the touch bases, the clearances, both flag
// words with their names, the command block's common words, one line of the words of its
// command kind, and the level-control and drive lines of the setup image.

#include <string>

class TWorkThread;

// Appends the dump of w's setup block and command block to out. The caller holds the work lock
// or owns the worker's records.
void AppendSetupDump(const TWorkThread& w, std::string& out);
