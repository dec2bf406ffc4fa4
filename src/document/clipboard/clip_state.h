#pragma once
// The program's own clipboard state: what its last copy was and how to know that the clipboard
// still holds it. The system clipboard does not say whose content it holds, so every own copy
// puts a fresh random token on the clipboard beside its data and keeps it here; the data
// is the program's own while the clipboard offers that token. A vector copy never leaves the
// program: its path is kept here and only the token goes to the clipboard.

#include <cstdint>
#include <memory>
#include <string>

#include "document/vectors/vector_path.h"

struct TClipState {
  // The token of the last own copy; empty before the first one.
  std::string Token;
  // The last vector copy, moved so that it starts at the origin; null when there is none.
  std::shared_ptr<TVecPath> VecPath;
  // Where the copied contents lay in the layout and how large they were, 1/16000 mm. A vector
  // copy keeps its bounds' left, top, right and bottom in the four fields.
  int32_t OrgX = 0, OrgY = 0;
  int32_t ExtW = 0, ExtH = 0;
  // The colour of the layer a vector copy came from.
  uint32_t Color = 0;
  // The name dialog's "Crop black background" choice for pasted pictures.
  bool CropOnPaste = false;
};

extern TClipState gClipState;

// A new random token for an own copy.
std::string NewClipToken();
// The token the clipboard offers now; empty when it offers none.
std::string CurrentClipToken();
// The clipboard holds the program's own data: it offers the stored token (or the given one is
// it) and a vector copy exists.
bool IsOwnClipData();
bool IsOwnClipData(const std::string& token);
// Forgets the own copy (origin, extent, path) and empties the clipboard; false when the
// clipboard could not be emptied.
bool ClearOwnClip();
// The clipboard offers a picture, or a metafile whose paste ends in one.
bool ClipboardOffersPicture();
// What the command rules read on every idle pass: the clipboard offers a picture
// (ClipboardOffersPicture) and holds the program's own data (IsOwnClipData). The clipboard is
// asked again only after it changed, when the services can tell (IClipboardServices::ChangeCount).
struct TClipOffer {
  bool Picture = false;
  bool OwnData = false;
};
TClipOffer GetClipOffer();
// Back to the state at the program's start (tests).
void ResetClipState();
