/*
 * Builds the error box's strings from the link's code, the thread's state id and the port.
 */
#include "work/dialogs/rs_error_texts.h"

#include <cstdio>

#include "common/ports/port_name.h"
#include "common/texts/link_error_text.h"
#include "common/texts/string_table.h"
#include "link/serial/rs_channel.h"

namespace {
constexpr uint32_t kCrcBit = 0x80000000u;
constexpr int kRestarting = 820;
constexpr int kConnecting = 821;
constexpr int kTimeFormat = 404;
}  // namespace

std::string RsErrorTypeText(uint32_t code, bool usb) {
  if (code == 0) return {};
  // The mark is split from the code: 0x80000005 is passed on as error 5 with the CRC flag true.
  if (usb) return ShowLinkSysError(code & ~kCrcBit, -1, (code & kCrcBit) != 0);
  char text[512] = {};
  RsGetErrType(code, text, sizeof text);
  return text;
}

std::string RsErrorStateText(int stateTextId, int remainingMs) {
  std::string state;
  if (stateTextId == kRestarting || stateTextId == kConnecting) state = LoadStr(stateTextId);
  // A negative time means no countdown; 0 still shows one.
  if (remainingMs < 0) return state;
  char time[64];
  // Whole seconds, rounded down: 2999 ms shows 2.
  std::snprintf(time, sizeof time, LoadStr(kTimeFormat).c_str(), remainingMs / 1000);
  return std::string(time) + " " + state;
}

std::string RsErrorCaption(int64_t port) {
  return "Communication Error (" + GetPortName(port) + ")";
}
