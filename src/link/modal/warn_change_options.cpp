/*
 * Hands the warning to the shared dialog with its two switches fixed.
 */
#include "link/modal/warn_change_options.h"

#include "common/frame/warn_questions.h"

int WarnChangeOptions(const std::string& text, const std::string& caption) {
  return RunWarnChangeOptionsDlg(text, caption, true, false);
}
