/*
 * Funnels the question and error variants into YesNoDialog and ErrorWin, which look up the texts,
 * show the box and log it. AskRestartLogFile builds on the same path.
 */
#include "common/frame/message_boxes.h"

#include "common/log/log.h"
#include "common/log/log_sink.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/frame/ui_services.h"

namespace {

constexpr int kLogExistsQuestion = 600;

void LogUiLine(const std::string& line) {
  // The sink pointer is read once, so the null test and the call use the same value.
  if (TLogSinkProc sink = gLogSink) sink(line.c_str(), true, false);
}

const char* ButtonName(int button) {
  switch (button) {
    case IDOK: return "ok";
    case IDCANCEL: return "cancel";
    case IDYES: return "yes";
    case IDNO: return "no";
    default: return "???";
  }
}

// Id 0 gives no caption rather than an empty one, which lets ErrorWin fall back to its own.
std::optional<std::string> CaptionOf(int captionId) {
  if (captionId == 0) return std::nullopt;
  return LoadStr(captionId);
}

}  // namespace

int YesNoDialog(const std::string& text, int captionId, unsigned type) {
  std::string caption = LoadStr(captionId);
  int answer = Ui().MessageBox(text, caption, type);
  // Logged after the box closes, because the line holds the answer.
  LogUiLine("YesNoDialog()=" + std::to_string(answer) + " (" + ButtonName(answer) +
            "): " + caption + ": " + text + "\n");
  return answer;
}

int YesNoDialogId(int textId, int captionId, unsigned type) {
  return YesNoDialog(LoadStr(textId), captionId, type);
}

void ErrorWin(const std::string& text, const std::optional<std::string>& caption) {
  // Logged before the box opens, so the log has the error while the user still reads it.
  LogUiLine("ErrorWin(): " + (caption ? *caption + ": " : std::string()) + text + "\n");
  Ui().MessageBox(text, caption ? *caption : LoadStr(STR_CAPTION_ERROR), MB_ICONERROR | MB_OK);
}

void ErrorWinId(int textId, int captionId) { ErrorWin(LoadStr(textId), CaptionOf(captionId)); }

void ErrorWinStr(const std::string& text, int captionId) { ErrorWin(text, CaptionOf(captionId)); }

bool AskRestartLogFile() {
  if (!WorkLogExists()) return false;
  return YesNoDialogId(kLogExistsQuestion, STR_CAPTION_WARNING, MB_YESNOCANCEL | MB_TOPMOST) !=
         IDYES;
}
