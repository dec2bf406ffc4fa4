#include "document/clipboard/clip_state.h"

#include <cstdio>
#include <random>
#include <vector>

#include "document/clipboard/clipboard_services.h"

TClipState gClipState;

namespace {

// What GetClipOffer read of the clipboard, and of which services at which change count. Only
// the user-interface thread asks, as it alone may touch the system clipboard.
struct TKeptClipOffer {
  const IClipboardServices* Services = nullptr;
  int64_t Count = -1;
  bool Picture = false;
  std::string Token;
};

TKeptClipOffer gKeptClipOffer;

}  // namespace

std::string NewClipToken() {
  static std::mt19937_64 generator{std::random_device{}()};
  char text[40];
  std::snprintf(text, sizeof text, "%016llx%016llx",
                static_cast<unsigned long long>(generator()),
                static_cast<unsigned long long>(generator()));
  return text;
}

std::string CurrentClipToken() {
  std::vector<uint8_t> bytes;
  if (!ClipboardServices().Get(CLIP_MIME_TOKEN, bytes)) return {};
  return std::string(bytes.begin(), bytes.end());
}

bool IsOwnClipData(const std::string& token) {
  return gClipState.VecPath && !gClipState.Token.empty() && token == gClipState.Token;
}

bool IsOwnClipData() { return IsOwnClipData(CurrentClipToken()); }

bool ClearOwnClip() {
  gClipState.OrgX = gClipState.OrgY = 0;
  gClipState.ExtW = gClipState.ExtH = 0;
  gClipState.VecPath.reset();
  return ClipboardServices().Empty();
}

bool ClipboardOffersPicture() {
  IClipboardServices& clip = ClipboardServices();
  return clip.HasPicture() || clip.HasFormat(CLIP_MIME_EMF) || clip.HasFormat(CLIP_MIME_EMF_ALT);
}

TClipOffer GetClipOffer() {
  IClipboardServices& clip = ClipboardServices();
  const int64_t count = clip.ChangeCount();
  TKeptClipOffer& kept = gKeptClipOffer;
  if (count < 0 || kept.Services != &clip || kept.Count != count) {
    kept.Picture = ClipboardOffersPicture();
    kept.Token = CurrentClipToken();
    kept.Services = &clip;
    kept.Count = count;
  }
  // The own copy's path and token live here and change without the clipboard.
  return {kept.Picture, IsOwnClipData(kept.Token)};
}

void ResetClipState() {
  gClipState = TClipState();
  gKeptClipOffer = TKeptClipOffer();
}
