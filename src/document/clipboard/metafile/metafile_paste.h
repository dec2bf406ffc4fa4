#pragma once
// Paste of a drawing another program put on the clipboard as an enhanced metafile: its
// figures become one vector path with one colour layer per pen or brush colour, pasted into
// the layout or as a new document.

#include <cstdint>
#include <string>
#include <vector>

#include "document/clipboard/metafile/vec_paste_target.h"
#include "document/vectors/vector_path.h"

// Messages the caller shows with caption 812 (841 and 842 are the clipboard paste's).
constexpr int MSG_CLIP_NO_PICTURE = 842;   // "Can't read picture from the Clipboard"
constexpr int MSG_CLIP_VECTOR_DATA = 1326;  // "Error reading vector clipboard data"

// Pastes the metafile (the clipboard's "image/x-emf" or "image/emf" data; empty when none is
// offered, which gives MSG_CLIP_NO_PICTURE). 1 when its drawing was pasted. Else 0 with msg the
// message to show (-1: cancelled or shown already); with handOver set the metafile holds no
// drawing, msg is 0 and the caller pastes the clipboard's picture instead.
int PasteEnhMetafile(const std::vector<uint8_t>& emfBytes, int& msg, bool& handOver,
                     IVecPasteTarget& target);

// Writes the path's colour layers as vector files beside a layout named by the first of
// "untitled", "untitled01" .. "untitled99" in the last-visited folder whose files are all free
// (no user file is replaced), and opens that layout of colour layers as the document. 1 on
// success; else 0 with 402 when no name is free, MSG_CLIP_VECTOR_DATA when no colour layer was
// written, -1 when a write or the opening failed (they show their own messages; the files
// written are removed again).
int PasteColourLayersAsDocument(const TVecPath& path, int& msg);
