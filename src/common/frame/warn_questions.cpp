/*
 * Logs a warning's text and hands it to the installed services, which ask the question. The
 * switchable form skips both when its switch is 0, and the options warning goes to the services
 * without logging here.
 */
#include "common/frame/warn_questions.h"

#include "common/frame/ui_services.h"
#include "common/log/log_sink.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"

int RunWarnDlg(int textId, int* showSwitch) { return RunWarnDlg(LoadStr(textId), showSwitch); }

int RunWarnDlg(const std::string& text, int* showSwitch) {
  // The pointer is copied once, so the test and the call use the same value.
  if (TLogSinkProc sink = gLogSink) sink(("CDlgWarn: " + text + "\n").c_str(), true, false);
  return Ui().SwitchableWarning(text, showSwitch);
}

int AskSwitchableWarning(int textId, int& showSwitch) {
  return AskSwitchableWarning(LoadStr(textId), showSwitch);
}

int AskSwitchableWarning(const std::string& text, int& showSwitch) {
  if (!showSwitch) return IDYES;
  // Escape's IDCANCEL becomes IDNO here, while RunWarnDlg passes it on.
  return RunWarnDlg(text, &showSwitch) == IDYES ? IDYES : IDNO;
}

int RunWarnChangeOptionsDlg(const std::string& text, const std::string& caption,
                            bool showCheckBox, bool exitButton) {
  TChangeOptionsWarning warning;
  warning.Text = text;
  warning.Caption = caption.empty() ? LoadStr(STR_CAPTION_WARNING) : caption;
  warning.ShowCheckBox = showCheckBox;
  warning.ExitButton = exitButton;
  // Bound even when showCheckBox is false.
  warning.ShowSwitch = &XOptions.IsShowWarnLaserOptions;
  return Ui().ChangeOptionsWarning(warning);
}
