#pragma once
// No clipboard: the core without the Qt shell. Nothing is offered and nothing can be put there.

#include "document/clipboard/clipboard_services.h"

class TNullClipboardServices : public IClipboardServices {
 public:
  bool Empty() override;
  bool Put(std::vector<TClipItem> items) override;
  bool HasFormat(const std::string& mime) override;
  bool Get(const std::string& mime, std::vector<uint8_t>& bytes) override;
  bool HasPicture() override;
  TClipPicture GetPicture(std::vector<uint8_t>& bmpFile) override;
};
