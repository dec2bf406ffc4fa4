#pragma once
// Where the message boxes, the configuration and the machine link send their log lines. The
// main frame sets it when it opens the log and clears it when the log is switched off; null
// while off. Any thread may call it.

#include <atomic>

// text: a whole line ending in "\n"; ui: into the user-interface thread's buffer;
// timeStamp: with the time since the latest work thread started.
using TLogSinkProc = void (*)(const char* text, bool ui, bool timeStamp);

extern std::atomic<TLogSinkProc> gLogSink;
