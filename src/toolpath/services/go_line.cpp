/*
 * Turns a typed line number into an index: of 10 lines, 10 gives 9, while 0 and 11 are refused.
 */
#include "toolpath/services/go_line.h"

#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"

namespace {

constexpr int kMsgWrongValue = 838;

}  // namespace

int CheckGoLineNumber(int number, int lineCount) {
  const int index = number - 1;
  if (index < 0 || index >= lineCount) {
    ErrorWinId(kMsgWrongValue, STR_CAPTION_ERROR);
    return -1;
  }
  return index;
}
