#include "link/modal/warn_change_options.h"

#include "common/frame/ui_services.h"
#include "common/log/log_sink.h"
#include "common/texts/string_table.h"

namespace {

constexpr int kChangeQuestion = 61130;

}  // namespace

int WarnChangeOptions(const std::string& text, const std::string& caption) {
  const std::string question = text + "\n\n" + LoadStr(kChangeQuestion);
  const int answer = Ui().MessageBox(question, caption, MB_YESNO | MB_ICONWARNING);
  // Logged as the message boxes log their questions.
  if (TLogSinkProc sink = gLogSink) {
    const std::string line =
        "WarnChangeOptions()=" + std::to_string(answer) + ": " + caption + ": " + question + "\n";
    sink(line.c_str(), true, false);
  }
  return answer;
}
