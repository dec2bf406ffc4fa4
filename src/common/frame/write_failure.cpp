/*
 * Builds the failure message from a string-table format and shows it in an error box.
 */
#include "common/frame/write_failure.h"

#include <cstring>

#include "common/frame/message_boxes.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"

namespace {

constexpr int kFileNotWritten = 61874;

}  // namespace

// The format receives the path first, then the reason. err must be an errno value saved before
// other calls can change it.
std::string WriteFailureText(const std::string& path, int err) {
  std::string text;
  AppendF(text, LoadStr(kFileNotWritten).c_str(), path.c_str(), std::strerror(err));
  return text;
}

void ReportWriteFailure(const std::string& path, int err, int leadTextId) {
  std::string text = leadTextId ? LoadStr(leadTextId) + "\n\n" : std::string();
  ErrorWinStr(text + WriteFailureText(path, err), STR_CAPTION_ERROR);
}
