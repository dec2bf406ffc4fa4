#pragma once
// An in-memory clipboard for core tests: what was put is kept by MIME type; a picture another
// program offers (GetPicture) is set by the test. Installed for the lifetime of the object.

#include <string>
#include <utility>
#include <vector>

#include "document/clipboard/clip_bmp.h"
#include "document/clipboard/clipboard_services.h"
#include "support/installed_seam.h"

class TFakeClipboard final : public IClipboardServices {
 public:
  bool Empty() override {
    ++Empties;
    Items.clear();
    Picture = CLIP_PICTURE_NONE;
    return Available;
  }
  bool Put(std::vector<TClipItem> items) override {
    if (!Available) return false;
    Items = std::move(items);
    Picture = CLIP_PICTURE_NONE;
    return true;
  }
  bool HasFormat(const std::string& mime) override { return Find(mime) != nullptr; }
  bool Get(const std::string& mime, std::vector<uint8_t>& bytes) override {
    const TClipItem* item = Find(mime);
    if (!item) return false;
    // As the system clipboard's service copies them.
    ReserveClipBytes(bytes, item->Bytes.size());
    bytes.assign(item->Bytes.begin(), item->Bytes.end());
    return true;
  }
  bool HasPicture() override { return Find(CLIP_MIME_BMP) || Picture != CLIP_PICTURE_NONE; }
  TClipPicture GetPicture(std::vector<uint8_t>& bmpFile) override {
    if (Picture == CLIP_PICTURE_GREY) bmpFile = PictureBytes;
    return Picture;
  }

  // Another program copies a text.
  void OtherProgramCopiesText(const std::string& text) {
    Items = {{"text/plain", std::vector<uint8_t>(text.begin(), text.end())}};
    Picture = CLIP_PICTURE_NONE;
  }
  // Another program offers bytes under a MIME type, or a picture.
  void Offer(const std::string& mime, std::vector<uint8_t> bytes) {
    Items = {{mime, std::move(bytes)}};
    Picture = CLIP_PICTURE_NONE;
  }
  void OfferPicture(TClipPicture kind, std::vector<uint8_t> bytes = {}) {
    Items.clear();
    Picture = kind;
    PictureBytes = std::move(bytes);
  }
  const TClipItem* Find(const std::string& mime) const {
    for (const TClipItem& item : Items)
      if (item.Mime == mime) return &item;
    return nullptr;
  }

  std::vector<TClipItem> Items;
  TClipPicture Picture = CLIP_PICTURE_NONE;
  std::vector<uint8_t> PictureBytes;
  bool Available = true;
  int Empties = 0;

 private:
  TInstalledSeam<IClipboardServices> Installed{gClipboardServices, this};
};
