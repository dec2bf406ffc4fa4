/*
 * Each call updates the progress display, then answers whether Esc is unpressed.
 */
#include "toolpath/writer/program_write.h"

#include "common/frame/escape_key.h"
#include "common/frame/ui_services.h"

TWriteProgress UiWriteProgress() {
  return [](int percent) {
    Ui().SetProgress(percent);
    return !IsEscPressed();
  };
}
