#pragma once
// The system clipboard through Qt. The program's own content is offered as it was put there,
// by MIME type; a BMP file among it is also offered as a picture to other programs, made only
// when one asks. A picture other programs offer is read as an 8-bit grey one when it is one.
// Every question to the system clipboard is a round trip to the display server; the clipboard's
// change signal counts its changes, so that what was read of it is kept until it changes.

#include <QMetaObject>

#include "document/clipboard/clipboard_services.h"

class CQtClipboardServices final : public IClipboardServices {
 public:
  CQtClipboardServices();
  ~CQtClipboardServices() override;
  CQtClipboardServices(const CQtClipboardServices&) = delete;
  CQtClipboardServices& operator=(const CQtClipboardServices&) = delete;

  bool Empty() override;
  bool Put(std::vector<TClipItem> items) override;
  bool HasFormat(const std::string& mime) override;
  bool Get(const std::string& mime, std::vector<uint8_t>& bytes) override;
  bool HasPicture() override;
  TClipPicture GetPicture(std::vector<uint8_t>& bmpFile) override;
  int64_t ChangeCount() override;

 private:
  QMetaObject::Connection Changed;
};
