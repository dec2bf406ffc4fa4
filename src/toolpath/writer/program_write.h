#pragma once
// What the writers of a corrected program share: how they report progress and learn that the
// user stopped them, and the outcome when the user chose to keep things as they are.

#include <functional>

// Called with the percentage done whenever it changes, false stopping the writing; and with -1
// once the writing ended, whatever its outcome (the answer then unused).
using TWriteProgress = std::function<bool(int percent)>;

// The progress shown in the window's progress field; Esc stops.
TWriteProgress UiWriteProgress();

// The writer changed nothing because the user said so: a file under the output name that the
// program did not write was kept, or Esc stopped the writing. Not a failure: no message is due.
constexpr int WRITE_KEPT = -1;
