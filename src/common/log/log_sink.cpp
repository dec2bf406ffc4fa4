/*
 * Holds the program's one log callback, null until a function is stored.
 */
#include "common/log/log_sink.h"

std::atomic<TLogSinkProc> gLogSink{nullptr};
