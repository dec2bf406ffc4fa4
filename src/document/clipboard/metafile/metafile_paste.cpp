/*
 * Turns a metafile from the clipboard into vector layers. PasteEnhMetafile reads and scales the
 * records, maps their colours to layers, writes them as one path and hands that to the target,
 * either for the open layout or as a new document. Several colours outside a layout go through
 * PasteColourLayersAsDocument, which writes a file per colour and opens them under a free untitled
 * name. On failure the result is 0 and msg holds a message number or -1, unless handOver is set.
 */
#include "document/clipboard/metafile/metafile_paste.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/files/file_info.h"
#include "common/files/user_folders.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/clipboard/metafile/colour_layer_files.h"
#include "document/clipboard/metafile/emf_walk.h"
#include "document/clipboard/paste_names.h"
#include "document/doc/kwelt_doc.h"
#include "document/drawing/colour_map.h"
#include "document/drawing/entity_path.h"
#include "document/layers/layer_colors.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"

namespace {

constexpr int MSG_PASTE_FILE = 402;  // "Can't paste image to temporary file"
constexpr int STR_USER_BREAK = 662;

// The first of "untitled", "untitled01" .. "untitled99" in the last-visited folder whose
// layout and colour-layer files all are free, so that a user's file is never replaced.
bool ChooseUntitledLayout(int layers, std::string& layoutPath) {
  const std::string base = GetLastVisitedDir(LoadStr(STR_UNTITLED));
  for (int n = 0; n < 100; ++n) {
    char number[8] = "";
    if (n > 0) std::snprintf(number, sizeof number, "%02d", n);
    const std::string path = base + number + ".kwl";
    bool free = !FileExists(path);
    // One taken colour-layer name rules out the whole number: if only the file of layer 2 exists
    // for "untitled", "untitled01" is tried next.
    for (int k = 0; free && k < layers; ++k) free = !FileExists(ColourLayerFileName(k, path));
    if (free) {
      layoutPath = path;
      return true;
    }
  }
  return false;
}

}  // namespace

int PasteColourLayersAsDocument(const TVecPath& path, int& msg) {
  std::string layoutPath;
  if (!ChooseUntitledLayout(std::clamp<int>(gLayers->NColours, 0, MAX_N_COLOURS), layoutPath)) {
    msg = MSG_PASTE_FILE;
    return 0;
  }
  int count = 0;
  // The files are made for this paste alone: a paste that fails takes them away again.
  const auto removeWritten = [&] {
    // Reads count when it is called, so it removes just the files reported as written up to then.
    for (int k = 0; k < count; ++k) unlink(ColourLayerFileName(k, layoutPath).c_str());
  };
  if (!SplitVecPathToLayers(path, layoutPath, count, -1)) {
    removeWritten();
    msg = -1;
    return 0;
  }
  // No file was written because the colour map has no layer, so there is nothing to remove.
  if (count == 0) {
    msg = MSG_CLIP_VECTOR_DATA;
    return 0;
  }
  if (!gDoc || !gDoc->OpenFile(layoutPath, OPEN_PASTE)) {
    removeWritten();
    msg = -1;
    return 0;
  }
  if (gLayers->IsLayout) MarkLayoutChanged();
  return 1;
}

int PasteEnhMetafile(const std::vector<uint8_t>& emfBytes, int& msg, bool& handOver,
                     IVecPasteTarget& target) {
  msg = 0;
  handOver = false;
  if (emfBytes.empty()) {
    msg = MSG_CLIP_NO_PICTURE;
    return 0;
  }
  TEmfReader reader;
  target.GetScreenDpi(reader.ScreenDpiX, reader.ScreenDpiY);
  if (const int error = ReadEnhMetafile(emfBytes, reader)) {
    msg = error;
    return 0;
  }
  // A metafile that was read without error but gave no lines or polylines is left to the caller:
  // handOver is set and msg stays 0.
  if (reader.Entities.empty()) {
    handOver = true;
    return 0;
  }
  ScaleEmfEntities(reader);
  TLayers& t = *gLayers;
  // Has to follow ScaleEmfEntities, which checks the records' indices against NColours before this
  // overwrites it.
  t.NColours = MapColoursToLayers();
  const int colourLayers = t.NColours;
  const bool split = colourLayers > 1;
  const bool layout = target.IsLayout();
  // A layout needs room for a layer per colour, and for one even when no colour was mapped. Both
  // this and the document's preparation are settled before the path is built.
  if (!layout) {
    if (!target.PreparePasteAsDocument()) {
      msg = -1;
      return 0;
    }
  } else if (target.GetLayerCount() + std::max(colourLayers, 1) > MAX_N_LAYERS) {
    ShowMaxLyrsMsg();
    msg = -1;
    return 0;
  }
  TVecPath path;
  int errIndex = 0;
  int code = OrderEntitiesByColour(reader.Entities, split, XOptions.IsDxfSort != 0);
  if (!code) code = WriteGCodeFromDxf(reader.Entities, &path, nullptr, split, &errIndex);
  Ui().SetStatusText(code == DXF_ERR_BREAK ? LoadStr(STR_USER_BREAK) : std::string());
  if (code) {
    // A break by the user shows only in the status text; other errors are reported with the
    // record's number counted from 1.
    if (code != DXF_ERR_BREAK) target.ShowGFileError(code, errIndex + 1);
    msg = -1;
    return 0;
  }
  int done = 0;
  if (layout)
    done = target.PasteVectorPathIntoLayout(path, split, msg);
  else if (split)
    done = PasteColourLayersAsDocument(path, msg);
  else
    done = target.PasteVectorPathAsDocument(path, colourLayers > 0 ? t.Colours[0] : 0);
  if (done) AssignVecLyrMaterials();
  return done;
}
