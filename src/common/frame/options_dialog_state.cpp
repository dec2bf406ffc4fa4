/*
 * Keeps the open state in an atomic flag, so other threads can poll it.
 */
#include "common/frame/options_dialog_state.h"

#include <atomic>

namespace {
std::atomic<bool> gOptionsDialogOpen{false};
}  // namespace

void SetOptionsDialogOpen(bool open) { gOptionsDialogOpen = open; }

bool IsOptionsDialogOpen() { return gOptionsDialogOpen; }
