#include "link/wire/oe_messages.h"

#include <array>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"

namespace {

// Codes 13 and 14 were never assigned a message: they read as an unknown error.
constexpr std::array<int, 47> kOeMessages = {
    878, 879, 315, 235, 927, 231,  233, 880,  928,  250,  252,  328, 329,  878,  878, 275,
    393, 419, 476, 491, 365, 366,  367, 1179, 1313, 328,  692,  797, 588,  1107, 993, 994,
    995, 996, 997, 998, 999, 1000, 623, 192,  1138, 1139, 1218, 717, 1294, 1295, 1296};

constexpr int kNeedleNoTouch = 329;
constexpr int kSensorNoTouch = 564;
constexpr int kLevelChanged = 880;
constexpr int kProbeChanged = 144;

}  // namespace

int OeMessageEntry(unsigned code) {
  return code < kOeMessages.size() ? kOeMessages[code] : kOeMessages[0];
}

int GetOeMessageId(int code) {
  // A negative code is outside the table like one from 47 up.
  const int id = OeMessageEntry(code < 0 ? static_cast<unsigned>(kOeMessages.size())
                                         : static_cast<unsigned>(code));
  if (!gMainFrame) return id;
  if (id == kNeedleNoTouch && XOptions.Mode == MD_MILL) return kSensorNoTouch;
  if (id == kLevelChanged && XOptions.Mode == MD_SURF) return kProbeChanged;
  return id;
}
