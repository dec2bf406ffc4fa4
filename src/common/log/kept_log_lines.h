#pragma once
// Log lines that arrive before the log is open. The start-up reads the configuration before it
// knows whether to open the log at all, and what that read has to say (a text cut to its field,
// a file too large, an ignored switch) would otherwise be lost: such lines are kept, in order,
// and written as soon as the log opens. Any thread may call these.

#include <string>

// Sends the line to the log sink when the log is open; else keeps it (at most a few hundred
// lines; later ones are dropped). text: a whole line ending in "\n"; ui as for the sink.
void LogOrKeep(const std::string& text, bool ui);
// The log has just opened (gLogSink is set): writes the kept lines to it and forgets them. The
// user-interface thread calls this, so the lines go into its buffer, after what the opening
// wrote there.
void WriteKeptLogLines();
// Forgets the kept lines unwritten.
void ForgetKeptLogLines();
