/*
 * Copies a metafile's bytes out of the clipboard data; the first format offered decides, even when
 * its data turns out to be empty.
 */
#include "document/ui/clipboard_emf.h"

#include <QByteArray>
#include <QMimeData>
#include <QString>

std::vector<uint8_t> ReadClipboardEmf(const QMimeData* data) {
  if (!data) return {};
  for (const char* type : {"image/x-emf", "image/emf"}) {
    if (!data->hasFormat(QString::fromLatin1(type))) continue;
    const QByteArray bytes = data->data(QString::fromLatin1(type));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
  return {};
}
