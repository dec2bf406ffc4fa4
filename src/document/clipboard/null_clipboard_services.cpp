/*
 * Refuses each clipboard request; ClipboardServices hands out this refusal while
 * gClipboardServices is null, so callers need no null check.
 */
#include "document/clipboard/null_clipboard_services.h"

IClipboardServices* gClipboardServices = nullptr;

// The pointer is read at each call, so services installed later take effect at once.
IClipboardServices& ClipboardServices() {
  static TNullClipboardServices none;
  return gClipboardServices ? *gClipboardServices : none;
}

bool TNullClipboardServices::Empty() { return false; }
bool TNullClipboardServices::Put(std::vector<TClipItem>) { return false; }
bool TNullClipboardServices::HasFormat(const std::string&) { return false; }
bool TNullClipboardServices::Get(const std::string&, std::vector<uint8_t>&) { return false; }
bool TNullClipboardServices::HasPicture() { return false; }
TClipPicture TNullClipboardServices::GetPicture(std::vector<uint8_t>&) { return CLIP_PICTURE_NONE; }
