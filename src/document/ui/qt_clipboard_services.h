#pragma once
// The system clipboard through Qt. The program's own content is offered as it was put there,
// by MIME type; a BMP file among it is also offered as a picture to other programs, made only
// when one asks. A picture other programs offer is read as an 8-bit grey one when it is one.

#include "document/clipboard/clipboard_services.h"

class CQtClipboardServices final : public IClipboardServices {
 public:
  bool Empty() override;
  bool Put(std::vector<TClipItem> items) override;
  bool HasFormat(const std::string& mime) override;
  bool Get(const std::string& mime, std::vector<uint8_t>& bytes) override;
  bool HasPicture() override;
  TClipPicture GetPicture(std::vector<uint8_t>& bmpFile) override;
};
