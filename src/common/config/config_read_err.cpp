/*
 * Keeps the tally of one configuration read in the global gCfgReadErr and turns it into at most
 * one message box. Add sorts a key's result into read, fixed or wrong, and Report later shows the
 * first wrong key in preference to the first fixed one. Clear must come before a new read, since
 * the first-key names are not overwritten once set.
 */
#include "common/config/config_read_err.h"

#include "common/config/key_reader.h"
#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"

TCfgReadErr gCfgReadErr;

namespace {

constexpr int MSG_WRONG_PARAMETER = 858;
constexpr int MSG_PARAMETER_FIXED = 1146;

// The text with each "%s" replaced by the next argument in turn.
std::string FillIn(std::string text, std::initializer_list<const std::string*> args) {
  size_t pos = 0;
  for (const std::string* arg : args) {
    pos = text.find("%s", pos);
    if (pos == std::string::npos) break;
    text.replace(pos, 2, *arg);
    // Stepping past the inserted text keeps a "%s" inside a path from being filled by the next
    // argument.
    pos += arg->size();
  }
  return text;
}

}  // namespace

void TCfgReadErr::Clear() { *this = TCfgReadErr(); }

void TCfgReadErr::Add(int bits, int result, const std::string& name) {
  if (result == KR_FOUND) {
    ++NRead;
    return;
  }
  const bool tolerated =
      (result == KR_NOT_FOUND && (bits & CFG_TOL_MISSING)) ||
      ((result == KR_BAD_VALUE || result == KR_OUT_OF_RANGE) && (bits & CFG_TOL_BAD));
  if (tolerated) {
    if (bits & CFG_TOL_QUIET) return;
    ++NFixed;
    if (FirstFixedKey.empty()) FirstFixedKey = name;
    return;
  }
  if (!IsError) {
    IsError = 1;
    FirstWrongKey = name;
  }
}

void TCfgReadErr::Report(const std::string& path) const {
  if (!IsOpened) return;
  if (!FirstWrongKey.empty()) {
    ErrorWinStr(FillIn(LoadStr(MSG_WRONG_PARAMETER), {&path, &FirstWrongKey}), STR_CAPTION_ERROR);
  } else if (!FirstFixedKey.empty()) {
    ErrorWinStr(FillIn(LoadStr(MSG_PARAMETER_FIXED), {&FirstFixedKey}), STR_CAPTION_WARNING);
  }
}
