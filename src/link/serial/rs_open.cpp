/*
 * Opens, reopens, drains and closes the one serial port. Both init functions and RsReopenIfGone go
 * through OpenChannel, which turns the current record's port number into a device path, opens that
 * path and hands the record's poll mode to the port. So a record with its port number and poll
 * mode filled in has to be current first. Opening leaves the error word alone and reports failure
 * by its result.
 */
#include <string>
#include <vector>

#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "link/serial/com_ports.h"
#include "link/serial/rs_state.h"

namespace {

constexpr int kCantCreateMsg = 3701;
constexpr int kCantSetupMsg = 3702;
constexpr int kSetStateMsg = 3703;

// The layer's texts follow its own language, which may differ from the program's.
std::string LayerText(int id) {
  // An id the table does not hold gives an empty text, and a missing Russian text falls back to
  // the English one.
  std::vector<TStringEntry> entries;
  int badLine = 0;
  ParseStringTable(EmbeddedStringTable(), entries, badLine);
  for (const TStringEntry& e : entries)
    if (e.Id == id) return RsLanguage() == 1 && !e.Russian.empty() ? e.Russian : e.English;
  return {};
}

int OpenChannel(bool showErrors) {
  TSerialPort& port = RsPort();
  // A port left open by an earlier opening is closed first: its handle would otherwise be lost
  // and keep the device busy.
  port.Close();
  const TRsCfg* cfg = RsCurrentCfg();
  // Without a record the path stays empty and the result is NoDevice, so cfg is never null in the
  // Ok case.
  const std::string path = cfg ? ComPortDevicePath(cfg->Port) : std::string();
  const auto result = path.empty() ? TSerialPort::TOpenResult::NoDevice : port.Open(path);
  int message = 0;
  switch (result) {
    case TSerialPort::TOpenResult::Ok:
      port.SetPollTimeouts(cfg->PollMode != 0);
      return 1;
    case TSerialPort::TOpenResult::NoDevice: message = kCantCreateMsg; break;
    case TSerialPort::TOpenResult::NotTerminal: message = kCantSetupMsg; break;
    case TSerialPort::TOpenResult::LineRefused: message = kSetStateMsg; break;
  }
  if (showErrors) ErrorWin(LayerText(message), LayerText(STR_CAPTION_ERROR));
  return 0;
}

}  // namespace

void RsDrainLine(uint32_t quietMs, uint32_t maxMs) {
  TSerialPort& port = RsPort();
  port.Drain(quietMs, maxMs);
  port.Purge();
}

int RsReopenIfGone() {
  TSerialPort& port = RsPort();
  if (!port.IsGone()) return 1;
  port.Close();
  return OpenChannel(false) ? 2 : 0;
}

extern "C" {

int InitRsChannel(void) { return OpenChannel(true); }

int ExInitRsChannel(void) { return OpenChannel(false); }

void ResetRsInterrupts(void) {
  RsPort().Purge();
  if (RsCurrentCfg()) RsReset();
}

int DoneRsChannel(void) {
  TSerialPort& port = RsPort();
  if (!port.IsOpen()) return 0;
  // Runs before the close, while there are still queues to discard.
  ResetRsInterrupts();
  return port.Close() ? 1 : 0;
}

}  // extern "C"
