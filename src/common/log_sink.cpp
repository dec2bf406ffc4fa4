/*
 * Holds the one log callback, empty until a function is stored.
 */
#include "common/log_sink.h"

std::atomic<TLogSinkProc> gLogSink{nullptr};
