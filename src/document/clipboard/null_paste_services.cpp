/*
 * Answers the paste questions without windows while gPasteServices is null; the pointer is read at
 * each call, so services installed later take over.
 */
#include "document/clipboard/null_paste_services.h"

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"

namespace {
constexpr int MSG_READ_METAFILE = 1323;  // "Error reading metafile"
}  // namespace

IPasteServices* gPasteServices = nullptr;

IPasteServices& PasteServices() {
  static TNullPasteServices none;
  return gPasteServices ? *gPasteServices : none;
}

// The proposed name comes back unchanged, and an empty one still counts as a cancel in the calling
// AskPasteLayerName.
int TNullPasteServices::AskPasteLayerName(std::string&, bool, bool&) { return IDOK; }

void TNullPasteServices::ShowGFileError(int, int) { ErrorWinId(MSG_READ_METAFILE, STR_CAPTION_ERROR); }

void TNullPasteServices::GetScreenDpi(int& x, int& y) {
  x = 96;
  y = 96;
}
