#include "link/protocol/oe_messages.h"

#include <array>

namespace {

// Codes 13 and 14 were never assigned a message: they read as an unknown error.
constexpr std::array<int, 47> kOeMessages = {
    878, 879, 315, 235, 927, 231,  233, 880,  928,  250,  252,  328, 329,  878,  878, 275,
    393, 419, 476, 491, 365, 366,  367, 1179, 1313, 328,  692,  797, 588,  1107, 993, 994,
    995, 996, 997, 998, 999, 1000, 623, 192,  1138, 1139, 1218, 717, 1294, 1295, 1296};

}  // namespace

int OeMessageEntry(unsigned code) {
  return code < kOeMessages.size() ? kOeMessages[code] : kOeMessages[0];
}
