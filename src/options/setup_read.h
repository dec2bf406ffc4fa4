#pragma once
// The controller's setup read into a record an options window edits (F4): the machine command
// on the record's port, with the record's board as the one the controller is compared with.
// When the controller reports another board, the user is asked whether to take it; Yes takes
// the board into the record and reads again.

#include <functional>

class TOptions;

struct TSetupReadHooks {
  // Takes the board the controller reported into the record (without marks).
  std::function<void(int boardIC, int driveIC)> TakeBoard;
  // Shows the record again after the board question.
  std::function<void()> Refill;
};

// The port of the record must have passed CheckMxPort. True when the setup was read; the
// record then holds it. timeMs: how long the communication-error dialog waits (-1: TimeRsErr).
bool ReadSetupInto(TOptions& rec, int timeMs, const TSetupReadHooks& hooks);
