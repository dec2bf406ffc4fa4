/*
 * Keeps the first header and machine id a command hears and, after the port was opened again,
 * compares them with a fresh VIEW reply before the command byte goes out. MxCmd runs the check on
 * every attempt; a link failure leaves the reopened mark set, so its next attempt asks again.
 */
#include "link/exchange/mx_identity.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>

#include "common/files/le_bytes.h"
#include "common/frame/clock.h"
#include "link/exchange/mx_header.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/wire/mx_state.h"
#include "link/worker/work_thread.h"

namespace {

constexpr uint32_t kBusyStepMs = 100;
// A controller that answers busy for this many steps (5 s) is not taken on trust.
constexpr int kBusyTries = 50;

enum class TRead { Same, Other, Busy, LinkFailed };

// other: what a machine that is not the known one said of itself.
TRead ReadAndCompare(const TMachineIdentity& known, TMachineIdentity& other) {
  if (!MxSendByte(CMD_PC_VIEW)) return TRead::LinkFailed;
  uint8_t state = 0;
  if (!MxReadHubState(&state)) return TRead::LinkFailed;
  if (state == HS_BUSY) return TRead::Busy;
  std::array<uint8_t, MX_HEADER_SIZE> header{};
  if (!MxReadReply(MX_HEADER_SIZE, header.data())) return TRead::LinkFailed;
  // All 18 bytes must match, including those the header check does not examine.
  if (known.HasHeader && !std::equal(header.begin(), header.end(), known.Header.begin())) {
    // The rest of the reply would be taken for the next answer.
    DrainMxLink();
    other = {.HasHeader = true, .Header = header};
    return TRead::Other;
  }
  uint8_t id[4] = {};
  if (!MxReadReply(sizeof id, id)) return TRead::LinkFailed;
  // Nothing in this record is compared. It is read to take the whole reply off the line, and
  // before the id test, so that a differing id needs no drain.
  uint8_t stateRecord[MX_STATE_SIZE] = {};
  if (!MxReadReply(MX_STATE_SIZE, stateRecord)) return TRead::LinkFailed;
  // An id not yet known cannot differ, so a matching header alone is then enough for Same.
  if (known.HasMachineId && GetLe32(id) != known.MachineId) {
    other = {.HasHeader = true, .Header = header, .HasMachineId = true, .MachineId = GetLe32(id)};
    return TRead::Other;
  }
  return TRead::Same;
}

void LogOtherMachine(const TMachineIdentity& known) {
  char line[160];
  std::snprintf(line, sizeof line,
                "Another machine answers on the port opened again (machine id was 0x%08X): "
                "the command ends\n",
                static_cast<unsigned>(known.MachineId));
  gWorkThread.Log(line, true);
}

}  // namespace

void NoteMxHeader(const uint8_t* header) {
  TMachineIdentity& id = gWorkThread.Link.Identity;
  // The first value wins: a later header must not replace the one that later answers are measured
  // against.
  if (id.HasHeader) return;
  std::copy(header, header + MX_HEADER_SIZE, id.Header.begin());
  id.HasHeader = true;
}

void NoteMachineId(int32_t machineId) {
  TMachineIdentity& id = gWorkThread.Link.Identity;
  if (id.HasMachineId) return;
  id.MachineId = machineId;
  id.HasMachineId = true;
}

TMxIdentity CheckMxIdentityAfterReopen() {
  TWorkThread& w = gWorkThread;
  if (w.Link.IsOtherMachine) return TMxIdentity::Other;
  if (!w.Link.IsReopened) return TMxIdentity::Same;
  const TMachineIdentity known = w.Link.Identity;
  // A command that has not heard its machine yet meets it for the first time now.
  if (!known.HasHeader && !known.HasMachineId) {
    w.Link.IsReopened = false;
    return TMxIdentity::Same;
  }
  TMachineIdentity other;
  for (int busy = 0;; ++busy) {
    switch (ReadAndCompare(known, other)) {
      case TRead::Same: w.Link.IsReopened = false; return TMxIdentity::Same;
      case TRead::LinkFailed: return TMxIdentity::LinkFailed;
      // Leaves the switch, not the loop, and so reaches the code below that gives the link up.
      case TRead::Other: break;
      case TRead::Busy:
        // The fiftieth busy answer ends the wait after 49 pauses. A shutdown or a stop ends it
        // sooner, and that too is reported as Other.
        if (busy + 1 < kBusyTries && !w.Flags.IsShutdown && !w.Flags.StopWorkFlag) {
          Clock().SleepMs(kBusyStepMs);
          continue;
        }
        break;
    }
    {
      std::lock_guard lock(w.WorkLock);
      // After a busy wait nothing was filled in, so this stores the record as it was created.
      w.Link.OtherMachine = other;
    }
    w.Link.IsOtherMachine = true;
    LogOtherMachine(known);
    return TMxIdentity::Other;
  }
}
