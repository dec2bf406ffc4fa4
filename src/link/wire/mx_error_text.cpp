#include "link/wire/mx_error_text.h"

#include <cstdio>
#include <span>

#include "common/texts/oe_detail_code.h"
#include "common/texts/string_table.h"
#include "link/wire/oe_messages.h"

namespace {

constexpr unsigned kLastCode = 46;

// "unknown", "X0", "X1", "Y0", "Y1", "Z0", "Z1"
constexpr int kEndSwitchNames[] = {386, 387, 388, 389, 390, 391, 392};
// "unknown", "can't connect sensor", ... "can't write device"
constexpr int kSensorNames[] = {371, 372, 373, 374, 375, 376, 377, 378, 379, 380};
// "change engraving tip", and the warnings of the level sensor, the magnet sensor and the slope
constexpr int kWarningNames[] = {246, 187, 244, 248};

std::span<const int> DetailNames(unsigned code) {
  switch (code) {
    case 1: return kEndSwitchNames;
    case 3:
    case 4: return kSensorNames;
    case 16: return kWarningNames;
    default: return {};
  }
}

}  // namespace

bool FormatMxErrorCode(unsigned code, unsigned detail, std::string& codeText,
                       std::string& message) {
  codeText.clear();
  message.clear();
  if (code < 1 || code > kLastCode) return false;
  char buf[32];
  if (!OeHasDetailCode(code)) {
    std::snprintf(buf, sizeof buf, "%u", code);
    codeText = buf;
    message = LoadStr(OeMessageEntry(code));
    return true;
  }
  std::span<const int> names = DetailNames(code);
  if (!names.empty() && detail >= names.size()) return false;
  std::snprintf(buf, sizeof buf, "%u / %u", code, detail);
  codeText = buf;
  message = LoadStr(OeMessageEntry(code));
  if (!names.empty()) message += " (" + LoadStr(names[detail]) + ")";
  return true;
}
