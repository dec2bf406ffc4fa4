/*
 * Decodes the text as UTF-8 and hands it to the Qt application's clipboard.
 */
#include "common/ui/clipboard_text.h"

#include <QClipboard>
#include <QGuiApplication>

bool CopyTextToClipboard(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setText(QString::fromStdString(text));
  return true;
}
