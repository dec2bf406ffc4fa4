#pragma once
// The texts of the communication-error box while the work thread waits on a broken link: what
// went wrong on the link and what the thread is doing about it.

#include <cstdint>
#include <string>

// The error of the link's code: on the USB link the system error's text (bit 31 marks a CRC
// mismatch), on a COM port the text of its error bits. Empty for code 0.
std::string RsErrorTypeText(uint32_t code, bool usb);
// The state line: "Restarting channel..." (820) or "Trying to connect..." (821) for those ids,
// else empty; with remainingMs 0 or more, "Time: %d sec." and a blank before it.
std::string RsErrorStateText(int stateTextId, int remainingMs);
// The box's caption: "Communication Error (<port>)".
std::string RsErrorCaption(int64_t port);
