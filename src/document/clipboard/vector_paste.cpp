/*
 * Turns a vector path into one or more files first and then takes those files in, as new layers of
 * the open layout or as a document of its own. For a layout, the files are listed with place and
 * colour, AddVectorLayers adds them one by one, and the slots it reports go into a new undo
 * record. For a document, gDoc opens the file and the layer that is current afterwards gets the
 * colour. Both ways mark the layer in ModifiedMask, which PreparePasteAsDocument tests before it
 * lets another paste replace the contents.
 */
#include "document/clipboard/vector_paste.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/files/file_info.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/frame/warn_questions.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/clipboard/clip_state.h"
#include "document/clipboard/paste_names.h"
#include "document/clipboard/metafile/colour_layer_files.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_add.h"
#include "document/layers/layer_table.h"
#include "document/seams/document_services.h"
#include "document/undo/undo_record.h"
#include "document/vectors/kvx_file.h"
#include "document/undo/edit_frame.h"
#include "raster/pictures/img_file.h"

namespace {

constexpr int OP_VECTOR_PASTE = 840;
constexpr int MSG_CANT_PASTE_VECTOR_FILE = 402, MSG_REPLACE = 166;

struct TPastedFile {
  std::string Path;
  int32_t X = 0, Y = 0;
  uint32_t Colour = 0;
};

// Adds each file as a vector layer at its place; the slots added, in order. False at the first
// failure.
bool AddVectorLayers(const std::vector<TPastedFile>& files, std::vector<int>& added) {
  TLayers& t = *gLayers;
  for (const TPastedFile& f : files) {
    std::unique_ptr<TImgFile> file = TImgFile::Open(f.Path, false);
    if (!file) return false;
    std::string path = f.Path;
    const int slot = t.AddLyrFromFile(ADD_LYR_VECTOR, file, path, {}, nullptr);
    // Slots added before a failure stay in the table and in added, so the caller can still record
    // them.
    if (slot < 0) return false;
    TLayer& l = t.GetLyr(slot);
    l.X = f.X;
    l.Y = f.Y;
    l.SetColor(f.Colour);
    l.DropPreview(true);
    t.SelMask = 0;
    t.SetImgFrameLyrs();
    t.ModifiedMask |= 1u << slot;
    t.SaveMask |= 1u << slot;
    added.push_back(slot);
  }
  return true;
}

}  // namespace

int PreparePasteAsDocument() {
  if (!gDoc || !gLayers) return 0;
  TLayers& t = *gLayers;
  const TLayer& cur = t.GetLyr(t.CurSlot);
  // What counts as holding nothing depends on the layer's kind: a vector layer without a path, or
  // a picture layer whose image is not mapped.
  const bool empty = !cur.IsUsed() || (cur.IsVector() ? !cur.VecPath : !cur.Img.IsMapped());
  if (empty) return 1;
  if (AskSwitchableWarning(MSG_REPLACE, XOptions.IsShowWarnPasteReplace) != IDYES) return 0;
  // Any result but 1 stops here, before OnNewDocument drops the contents.
  if ((t.ModifiedMask & ALL_LAYERS_MASK) && gDoc->SaveFile({}, false, false) != 1) return 0;
  return gDoc->OnNewDocument() ? 1 : 0;
}

int PasteVectorPathIntoLayout(const TVecPath& path, bool split, int& msg) {
  msg = 0;
  if (!gLayers) return 0;
  std::string name;
  if (!AskPasteLayerName(name, true)) {
    msg = -1;
    return 0;
  }
  // Both refusals come before the path is written, so neither leaves a pasted file behind.
  if (!BeginUndoableOp(OP_VECTOR_PASTE)) {
    msg = -1;
    return 0;
  }
  TLayers& t = *gLayers;
  std::vector<TPastedFile> files;
  bool ok = true;
  if (!split) {
    ok = SaveVecPath(&path, name) != 0;
    files.push_back({name, gClipState.OrgX, gClipState.OrgY, gClipState.Color});
  } else {
    // One file per colour layer, named after the confirmed name; files already there belong
    // to the operator and are never written over.
    const int layers = std::clamp<int>(t.NColours, 0, MAX_N_COLOURS);
    // With three colours, the names for 0, 1 and 2 are all tested before the split writes
    // anything, so a clash on the last one leaves no partial set.
    for (int k = 0; ok && k < layers; ++k) ok = !FileExists(ColourLayerFileName(k, name));
    int written = 0;
    ok = ok && layers > 0 && SplitVecPathToLayers(path, name, written, -1) && written > 0;
    // File i belongs to entry i of the origin and colour tables.
    for (int i = 0; ok && i < written; ++i) {
      const auto k = static_cast<size_t>(i);
      files.push_back({ColourLayerFileName(i, name), t.ColourOrigins[k][0],
                       t.ColourOrigins[k][1], static_cast<uint32_t>(t.Colours[k])});
    }
  }
  std::vector<int> added;
  if (ok) ok = AddVectorLayers(files, added);
  // Adding a layer forgets the undo record: the pasted layers go into a fresh one.
  gUndo.Begin(OP_VECTOR_PASTE);
  // This runs after a failure too, so layers added before it are also recorded.
  for (int slot : added) gUndo.SaveLyr(&t.GetLyr(slot), t.GetLyrPos(slot), UNDO_ADDED);
  EndEditMode(ok);
  if (!ok) msg = MSG_CANT_PASTE_VECTOR_FILE;
  return ok ? 1 : 0;
}

int PasteVectorPathAsDocument(const TVecPath& path, uint32_t colour) {
  if (!gDoc || !gLayers) return 0;
  const std::string file = FreeUntitledPath(".kvx");
  if (file.empty() || !SaveVecPath(&path, file)) {
    ErrorWin(LoadStr(MSG_CANT_PASTE_VECTOR_FILE));
    return 0;
  }
  if (!gDoc->OnOpenDocument(file)) return 0;
  TLayers& t = *gLayers;
  t.SetImgFrameLyrs();
  TLayer& l = t.GetLyr(t.CurSlot);
  l.SetColor(colour);
  l.DropPreview(true);
  // SaveVecPath is given no colour, so the colour is set only after opening and the layer counts
  // as modified. Slot 4, for example, sets bit 0x10.
  t.ModifiedMask |= 1u << t.CurSlot;
  t.SaveMask |= 1u << t.CurSlot;
  DocumentServices().UpdateTitle();
  return 1;
}
