/*
 * Pastes an enhanced metafile from the clipboard. The bytes go to PasteEnhMetafile, which calls
 * back through TClipVecPasteTarget for layer state, paste commands, error display and screen
 * resolution. It may instead ask for a hand-over, and the clipboard's bitmap is then pasted.
 */
#include "document/clipboard/clip_metafile.h"

#include <cstdint>
#include <vector>

#include "document/clipboard/clipboard_services.h"
#include "document/clipboard/metafile/metafile_paste.h"
#include "document/clipboard/paste_clipboard.h"
#include "document/clipboard/paste_services.h"
#include "document/clipboard/vector_paste.h"
#include "document/layers/layer_table.h"

namespace {

// The paste commands and the frame's answers, as the metafile paste asks them.
class TClipVecPasteTarget final : public IVecPasteTarget {
 public:
  // Without a layer table the answers are no layout and zero layers.
  bool IsLayout() override { return gLayers && gLayers->IsLayout; }
  int GetLayerCount() override { return gLayers ? gLayers->Count : 0; }
  // The leading :: selects the free function; without it the method would call itself.
  int PreparePasteAsDocument() override { return ::PreparePasteAsDocument(); }
  int PasteVectorPathIntoLayout(const TVecPath& path, bool split, int& msg) override {
    return ::PasteVectorPathIntoLayout(path, split, msg);
  }
  int PasteVectorPathAsDocument(const TVecPath& path, int colour) override {
    return ::PasteVectorPathAsDocument(path, static_cast<uint32_t>(colour));
  }
  void ShowGFileError(int code, int line) override { PasteServices().ShowGFileError(code, line); }
  void GetScreenDpi(int& x, int& y) override { PasteServices().GetScreenDpi(x, y); }
};

}  // namespace

int PasteClipMetafile(bool own, int& msg) {
  IClipboardServices& clip = ClipboardServices();
  std::vector<uint8_t> bytes;
  // The alternative type is asked for only when the first yields nothing.
  if (!clip.Get(CLIP_MIME_EMF, bytes)) clip.Get(CLIP_MIME_EMF_ALT, bytes);
  TClipVecPasteTarget target;
  bool handOver = false;
  const int done = PasteEnhMetafile(bytes, msg, handOver, target);
  // On a hand-over done is dropped and the bitmap paste decides the result; own is used only
  // there.
  return handOver ? PasteClipDib(own, msg) : done;
}
